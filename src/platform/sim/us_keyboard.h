#pragma once
// The US English keyboard as the system maps it: scan codes of virtual
// keys, their unshifted characters, and the key that types a character.
#include <cstdint>

namespace tamrel::platform::sim {

uint32_t UsScanCode(uint8_t vk);   // 0 for a key the layout lacks
uint32_t UsCharOfKey(uint8_t vk);  // 0 for a key without a character
// Low byte the virtual key, high byte the shift state (1 Shift, 2 Ctrl,
// 4 Alt); -1 when no key types the character.
int16_t UsKeyOfChar(char c);

}  // namespace tamrel::platform::sim
