#pragma once
// What a recorded input event stands for, as both desktops replay it: a key
// going down or up, or the mouse moving to a point with a button's change.
#include <cstdint>
#include <optional>

#include "platform/platform.h"

namespace tamrel::platform {

// Window messages of the events the recorder keeps.
inline constexpr uint32_t kKeyDown = 0x0100, kKeyUp = 0x0101, kSysKeyDown = 0x0104, kSysKeyUp = 0x0105;
inline constexpr uint32_t kKeyFirst = 0x0100, kKeyLast = 0x0108;
inline constexpr uint32_t kMouseMove = 0x0200, kLButtonDown = 0x0201, kLButtonUp = 0x0202,
                          kRButtonDown = 0x0204, kRButtonUp = 0x0205, kMButtonDown = 0x0207,
                          kMButtonUp = 0x0208;
// The key-event flags of the system's synthesised input.
inline constexpr uint32_t kKeyEventExtended = 0x0001, kKeyEventUp = 0x0002;
// paramH of a key event: bit 15 marks an extended key.
inline constexpr uint32_t kRecordedExtended = 0x8000;

inline bool IsKeyMessage(uint32_t message) { return message >= kKeyFirst && message <= kKeyLast; }
inline bool IsMouseMessage(uint32_t message) { return message >= kMouseMove && message <= kMButtonUp; }

inline uint8_t RecordedVirtualKey(const InputEvent& e) { return static_cast<uint8_t>(e.paramL); }
inline uint8_t RecordedScanCode(const InputEvent& e) { return static_cast<uint8_t>(e.paramL >> 8); }

// Key-event flags that replay a key event; none for a key message that is
// neither a press nor a release (a character message).
inline std::optional<uint32_t> KeyEventFlags(const InputEvent& e) {
    uint32_t flags = (e.paramH & kRecordedExtended) ? kKeyEventExtended : 0;
    switch (e.message) {
        case kKeyDown: case kSysKeyDown: return flags;
        case kKeyUp: case kSysKeyUp: return flags | kKeyEventUp;
        default: return std::nullopt;
    }
}

// The system's mouse-event flag of a button message (left down 0x2 ... middle
// up 0x40); 0 for a plain move.
inline uint32_t MouseButtonFlag(uint32_t message) {
    switch (message) {
        case kLButtonDown: return 0x0002;
        case kLButtonUp: return 0x0004;
        case kRButtonDown: return 0x0008;
        case kRButtonUp: return 0x0010;
        case kMButtonDown: return 0x0020;
        case kMButtonUp: return 0x0040;
        default: return 0;
    }
}

}  // namespace tamrel::platform
