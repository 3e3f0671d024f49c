/*
 * Renders simulated-desktop events as one-line texts beginning with "input", for printing what the
 * client windows receive. Message numbers appear by name when kMessageNames lists them and in
 * decimal otherwise; the other values appear in hex.
 */
#include "cli/input_lines.h"

#include <cstdio>
#include <utility>

namespace tamrel::cli {
namespace {

using platform::sim::SimEvent;

constexpr std::pair<uint32_t, const char*> kMessageNames[] = {
    {0x0010, "WM_CLOSE"},       {0x0020, "WM_SETCURSOR"},   {0x0100, "WM_KEYDOWN"},     {0x0101, "WM_KEYUP"},
    {0x0102, "WM_CHAR"},        {0x0103, "WM_DEADCHAR"},    {0x0104, "WM_SYSKEYDOWN"},  {0x0105, "WM_SYSKEYUP"},
    {0x0106, "WM_SYSCHAR"},     {0x0200, "WM_MOUSEMOVE"},   {0x0201, "WM_LBUTTONDOWN"}, {0x0202, "WM_LBUTTONUP"},
    {0x0203, "WM_LBUTTONDBLCLK"}, {0x0204, "WM_RBUTTONDOWN"}, {0x0205, "WM_RBUTTONUP"}, {0x0206, "WM_RBUTTONDBLCLK"},
    {0x0207, "WM_MBUTTONDOWN"}, {0x0208, "WM_MBUTTONUP"},   {0x020A, "WM_MOUSEWHEEL"},  {0x0400, "WM_USER"},
};

std::string Hex(uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

// Only these exact single flag values get a name; any other value, including a combination, falls
// back to the hex form.
const char* ButtonName(uint32_t flags) {
    switch (flags) {
        case 0x0002: return "left-down";
        case 0x0004: return "left-up";
        case 0x0008: return "right-down";
        case 0x0010: return "right-up";
        default: return nullptr;
    }
}

}  // namespace

std::string MessageName(uint32_t msg) {
    for (const auto& [number, name] : kMessageNames)
        if (number == msg) return name;
    return std::to_string(msg);
}

std::optional<std::string> InputLine(const SimEvent& e) {
    switch (e.kind) {
        case SimEvent::Kind::Post:
        case SimEvent::Kind::Send:
            // Parameters as the 32-bit values the client's messages carry.
            return "input " + MessageName(e.msg) + " " + Hex(static_cast<uint32_t>(e.wParam)) + " " +
                   Hex(static_cast<uint32_t>(e.lParam));
        case SimEvent::Kind::Key:
            // Bit 0x0002 of lParam selects key-up; msg holds the key code and prints in hex.
            return std::string("input ") + ((e.lParam & 0x0002) ? "key-up " : "key-down ") + Hex(e.msg);
        case SimEvent::Kind::Mouse:
            if (const char* name = ButtonName(e.msg)) return std::string("input mouse ") + name;
            return "input mouse " + Hex(e.msg);
        case SimEvent::Kind::Cursor:
            return "input cursor " + std::to_string(static_cast<intptr_t>(e.wParam)) + " " + std::to_string(e.lParam);
        // Event kinds that have no line form give no value.
        default:
            return std::nullopt;
    }
}

}  // namespace tamrel::cli
