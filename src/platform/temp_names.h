#pragma once
// The temporary files a write goes to before it replaces its target in one
// rename: "NAME.~tamrel-<16 hex digits>.tmp" beside the target. The digits
// are random, never the process id alone (under Wine process ids are small
// and repeat), and a writer that finds its name taken draws another. A
// write killed half-way leaves its file behind; the next write of the same
// target removes such files of this program's, once they are old enough
// that no other writer can still be busy with them, and never a file of
// another name.
#include <cstdint>
#include <string>
#include <string_view>

namespace tamrel::platform {

// How old a leftover must be before a write removes it: a write of the
// largest file the program writes is over in moments.
constexpr int64_t kStaleTempSeconds = 60;
constexpr int kTempNameAttempts = 16;

// A fresh random token for a temporary name.
uint64_t FreshTempToken();
// ".~tamrel-<token in 16 hex digits>.tmp", appended to the target's name.
std::string TempNameSuffix(uint64_t token);
// Whether `name` (a file name without folder) is a temporary file of this
// program's for the target named `targetName`.
bool IsOwnTempName(std::string_view targetName, std::string_view name);

}  // namespace tamrel::platform
