// The command line and the console of a console program, in UTF-8.
#include <windows.h>
#include <shellapi.h>

#include <climits>

#include "platform/win32/win32_platform.h"

namespace tamrel::platform::win32 {
namespace {

std::string Utf8FromWide(const wchar_t* text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
    out.pop_back();  // the terminating zero
    return out;
}

}  // namespace

std::vector<std::string> CommandLineArguments() {
    int count = 0;
    LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> out;
    if (!args) return out;
    for (int i = 1; i < count; ++i) out.push_back(Utf8FromWide(args[i]));
    LocalFree(args);
    return out;
}

void UseUtf8Console() { SetConsoleOutputCP(CP_UTF8); }

}  // namespace tamrel::platform::win32
