#pragma once
// Writing a file of the host's file system as the simulated desktop does it
// (its files are the host's).
#include <filesystem>
#include <string_view>

namespace tamrel::platform::sim {

// Replaces the file at `path` with `bytes` in one rename of a new file
// written beside it. A link (or a chain of them) is followed and the file it
// names is replaced, the link kept; a target that exists and is not a
// regular file (a folder, a device, a pipe) is refused with nothing
// written. False when anything failed; the old file is then as it was.
bool WriteHostFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tamrel::platform::sim
