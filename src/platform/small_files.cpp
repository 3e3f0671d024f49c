/*
 * Reads through Files with the 16 MB cap and turns a refused read into one of two messages,
 * telling an oversized file apart.
 */
#include "platform/small_files.h"

namespace tamrel::platform {

std::optional<std::string> ReadSmallFile(Files& files, std::string_view path, std::string& error) {
    bool tooLarge = false;
    auto bytes = files.readAtMost(path, kSmallFileLimit, tooLarge);
    if (!bytes) error = tooLarge ? "the file is larger than 16 MB" : "cannot read the file";
    return bytes;
}

}  // namespace tamrel::platform
