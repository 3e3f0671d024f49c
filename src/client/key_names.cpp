/*
 * Keeps the names scripts use for keys, each with its virtual-key code, and finds a name's code by
 * a linear search over the table. Both the asked name and each table name go through Lower1251
 * before comparing, so "pageup", "PAGEUP" and "PageUp" all match the PageUp entry.
 */
#include "client/key_names.h"

#include "text/text1251.h"

namespace tamrel::client {

// The array must hold exactly 97 entries. Adding one means raising the count in both the
// declaration and this definition, because too few initialisers would leave trailing entries with
// an empty name and code 0.
const std::array<KeyName, 97> KeyNames = {{
    {"F1", 0x70}, {"F2", 0x71}, {"F3", 0x72}, {"F4", 0x73}, {"F5", 0x74}, {"F6", 0x75},
    {"F7", 0x76}, {"F8", 0x77}, {"F9", 0x78}, {"F10", 0x79}, {"F11", 0x7A}, {"F12", 0x7B},
    {"Up", 0x26}, {"Down", 0x28}, {"Left", 0x25}, {"Right", 0x27},
    {"Escape", 0x1B}, {"Tab", 0x09}, {"Insert", 0x2D}, {"Delete", 0x2E}, {"Home", 0x24}, {"End", 0x23},
    {"PageUp", 0x21}, {"PageDown", 0x22},
    {"PrintScreen", 0x2C}, {"Backspace", 0x08}, {"Enter", 0x0D}, {"Pause", 0x13}, {"ScrollLock", 0x91},
    {"A", 0x41}, {"B", 0x42}, {"C", 0x43}, {"D", 0x44}, {"E", 0x45}, {"F", 0x46}, {"G", 0x47},
    {"H", 0x48}, {"I", 0x49}, {"J", 0x4A}, {"K", 0x4B}, {"L", 0x4C}, {"M", 0x4D}, {"N", 0x4E},
    {"O", 0x4F}, {"P", 0x50}, {"Q", 0x51}, {"R", 0x52}, {"S", 0x53}, {"T", 0x54}, {"U", 0x55},
    {"V", 0x56}, {"W", 0x57}, {"X", 0x58}, {"Y", 0x59}, {"Z", 0x5A},
    {"1", 0x31}, {"2", 0x32}, {"3", 0x33}, {"4", 0x34}, {"5", 0x35}, {"6", 0x36}, {"7", 0x37},
    {"8", 0x38}, {"9", 0x39}, {"0", 0x30},
    {"num_/", 0x6F}, {"num_*", 0x6A}, {"num_-", 0x6D}, {"num_+", 0x6B},
    {"CapsLock", 0x14}, {"Spacebar", 0x20}, {"WindowsLeft", 0x5B}, {"WindowsRight", 0x5C}, {"Applications", 0x5D},
    {"num_0", 0x60}, {"num_1", 0x61}, {"num_2", 0x62}, {"num_3", 0x63}, {"num_4", 0x64}, {"num_5", 0x65},
    {"num_6", 0x66}, {"num_7", 0x67}, {"num_8", 0x68}, {"num_9", 0x69}, {"num_Decimal", 0x6E}, {"NumLock", 0x90},
    {"`", 0xC0}, {"-", 0xBD}, {"=", 0xBB}, {"\\", 0xDC}, {",", 0xBC}, {".", 0xBE}, {"/", 0xBF}, {";", 0xBA},
    {"'", 0xDE}, {"[", 0xDB}, {"]", 0xDD},
}};

// The asked name is lowered once; a table name is lowered on every comparison. An empty or unknown
// name matches no entry and yields no value. "-" and "num_-" are separate names with separate
// codes.
std::optional<uint8_t> FindKeyName(std::string_view name) {
    const std::string lowered = Lower1251(name);
    for (const auto& k : KeyNames)
        if (Lower1251(k.name) == lowered) return k.vk;
    return std::nullopt;
}

}  // namespace tamrel::client
