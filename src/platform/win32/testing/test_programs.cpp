/*
 * Runs programs for the tests. RunProgram starts a command line with its output and errors going
 * into a pipe. It reads that pipe on a second thread while waiting with a time limit. It returns
 * the output and exit code, or no value when the program failed to start or ran past the limit.
 * RunningProgram starts a program and ends it when destroyed.
 */
#include "platform/win32/testing/test_programs.h"

#include <windows.h>

#include <thread>

#include "platform/win32/win32_parts.h"

namespace tamrel::platform::win32::e2e {

std::optional<ProgramRun> RunProgram(std::string_view commandLine1251, uint32_t timeoutMs) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return std::nullopt;
    // Only the write end is inherited; the read end stays in this process alone.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION started{};
    std::wstring line = WideFrom1251(commandLine1251);
    const BOOL ok = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                                   &startup, &started);
    // Closing this process's write end leaves the child's copy as the only writer, so ReadFile
    // sees the end once every copy of it is closed.
    CloseHandle(writeEnd);
    if (!ok) {
        CloseHandle(readEnd);
        return std::nullopt;
    }
    CloseHandle(started.hThread);
    // The output is read on a thread of its own so that a full pipe cannot
    // hold the program up while it is waited for.
    ProgramRun run;
    std::thread reader([&] {
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got > 0) run.output.append(buffer, got);
    });
    const DWORD waited = WaitForSingleObject(started.hProcess, timeoutMs);
    // At the limit the program is ended with code 1. The unlimited wait that follows makes sure it
    // is gone before its code is read.
    if (waited != WAIT_OBJECT_0) TerminateProcess(started.hProcess, 1);
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(started.hProcess, &code);
    CloseHandle(started.hProcess);
    // The reader stops when the pipe reports its end, which comes once the program and every copy
    // of the write end are closed.
    reader.join();
    CloseHandle(readEnd);
    // A run that timed out gives no value, even though its output was read.
    if (waited != WAIT_OBJECT_0) return std::nullopt;
    run.exitCode = static_cast<int>(code);
    return run;
}

RunningProgram::RunningProgram(std::string_view commandLine1251) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    std::wstring line = WideFrom1251(commandLine1251);
    // When the start fails, process_ stays 0 and the destructor does nothing.
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        return;
    CloseHandle(started.hThread);
    process_ = reinterpret_cast<uintptr_t>(started.hProcess);
    pid_ = started.dwProcessId;
}

RunningProgram::~RunningProgram() {
    if (!process_) return;
    const HANDLE process = reinterpret_cast<HANDLE>(process_);
    // Ended with exit code 0 whether or not it is still running, then waited for up to 10 seconds
    // before the handle is closed.
    TerminateProcess(process, 0);
    WaitForSingleObject(process, 10000);
    CloseHandle(process);
}

}  // namespace tamrel::platform::win32::e2e
