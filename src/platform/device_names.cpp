#include "platform/device_names.h"

#include <string>

namespace tamrel::platform {

DeviceName WindowsDeviceName(std::string_view path) {
    const size_t slash = path.find_last_of("\\/:");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // The device is named by the part before the first dot, spaces at its
    // end ignored ("nul.txt", "CON ").
    name = name.substr(0, name.find('.'));
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    std::string upper;
    for (char c : name) upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
    if (upper == "NUL") return DeviceName::Discard;
    if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "CONIN$" || upper == "CONOUT$")
        return DeviceName::Refused;
    if (upper.size() == 4 && (upper.rfind("COM", 0) == 0 || upper.rfind("LPT", 0) == 0) && upper[3] >= '1' &&
        upper[3] <= '9')
        return DeviceName::Refused;
    return DeviceName::None;
}

}  // namespace tamrel::platform
