#pragma once
// The key names scripts use, with their virtual-key codes. Look-up ignores
// letter case; the first match in table order wins.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tamrel::client {

struct KeyName {
    std::string_view name;
    uint8_t vk;
};

extern const std::array<KeyName, 97> KeyNames;

std::optional<uint8_t> FindKeyName(std::string_view name);

}  // namespace tamrel::client
