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

// The host's path for a path named as Windows names files: without regard
// to case. Each part that does not exist as written takes the name of an
// entry of its folder that differs from it in case alone (Latin and Cyrillic
// letters); a part with no such entry stays as written (a file to be made).
std::filesystem::path ResolveHostPath(const std::filesystem::path& given);

}  // namespace tamrel::platform::sim
