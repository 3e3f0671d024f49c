#pragma once
// Files that are small by nature (client profiles, table files, the
// settings file, key macros, login.cfg) are read with a cap, so a huge file
// given by mistake is refused at once instead of filling the memory.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tamrel::platform {

constexpr uint64_t kSmallFileLimit = 16u << 20;  // 16 MB

// The bytes of a small file; no value and `error` set to "cannot read the
// file" or "the file is larger than 16 MB" otherwise.
std::optional<std::string> ReadSmallFile(Files& files, std::string_view path, std::string& error);

}  // namespace tamrel::platform
