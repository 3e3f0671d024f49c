#pragma once
// The names Windows gives to devices in every folder ("NUL", "CON", "COM1",
// ... with or without an extension): a path ending in one is no file.
#include <string_view>

namespace tamrel::platform {

enum class DeviceName {
    None,     // a file name
    Discard,  // "NUL": a write succeeds and keeps nothing, as in Windows programs
    Refused,  // any other device: writing to it is an unwritable file
};

// What the last part of a Windows path names (1251 text, '\' or '/').
DeviceName WindowsDeviceName(std::string_view path);

}  // namespace tamrel::platform
