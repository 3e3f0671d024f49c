#pragma once
// Programs the Windows end-to-end tests start: one run to its end with its
// standard output captured, and one left running until the test ends it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tamrel::platform::win32::e2e {

struct ProgramRun {
    int exitCode = -1;
    std::string output;  // standard output as the program wrote it
};

// Runs a command line (Windows-1251) to its end; no value when it could not
// be started or did not end within the time.
std::optional<ProgramRun> RunProgram(std::string_view commandLine1251, uint32_t timeoutMs);

// A program that runs until this object ends it.
class RunningProgram {
public:
    explicit RunningProgram(std::string_view commandLine1251);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    bool started() const { return process_ != 0; }
    uint32_t pid() const { return pid_; }

private:
    uintptr_t process_ = 0;
    uint32_t pid_ = 0;
};

}  // namespace tamrel::platform::win32::e2e
