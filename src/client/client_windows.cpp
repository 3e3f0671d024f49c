/*
 * Recognises client windows by caption, derives a client's shown name, lists top-level windows,
 * and moves or restacks a window for `set windowpos`. All calls go through platform::Windows.
 * SetWindowPos turns the command's text words into a rectangle and a stacking place before one
 * setPosition call.
 */
#include "client/client_windows.h"

#include <algorithm>

#include "text/int_conv.h"

namespace tamrel::client {

bool IsClientCaption(std::string_view caption) {
    // A browser's title can contain a client's title, so a browser is ruled out first.
    if (caption.find("Internet Explorer") != std::string_view::npos) return false;
    return caption.substr(0, 16) == "Ultima Online - " || caption.find("Ultima Online 3D - ") != std::string_view::npos;
}

std::string NameFromCaption(std::string_view caption) {
    const size_t p = caption.find('-');
    const size_t q = caption.find('(');
    // The q < p + 2 test also keeps the length q - p - 2 from wrapping below zero.
    if (p == std::string_view::npos || q == std::string_view::npos || q < p + 2) return {};
    return std::string(caption.substr(p + 1, q - p - 2));
}

std::vector<ListedWindow> ListWindows(platform::Windows& windows, bool showAll) {
    constexpr size_t kCaptionLimit = 80;
    std::vector<ListedWindow> list;
    for (const platform::WindowHandle w : windows.topLevelWindows()) {
        // The caption is cut to 80 characters before the empty check, and windows that no longer
        // exist are skipped.
        std::string caption = windows.caption(w).substr(0, kCaptionLimit);
        if (caption.empty() || !windows.exists(w)) continue;
        if (windows.isVisible(w)) list.push_back({std::move(caption), w});
        else if (showAll) list.push_back({"* " + caption, w});
    }
    return list;
}

bool SetWindowPos(platform::Windows& windows, platform::WindowHandle workWindow, std::string_view x,
                  std::string_view y, std::string_view w, std::string_view h, std::string_view handle) {
    // No screen is a billion pixels wide: clamped so the sums below cannot overflow.
    auto pair = [](std::string_view a, std::string_view b) -> std::pair<int32_t, int32_t> {
        // Clamped to ±1,000,000,000, left + width is at most 2,000,000,000, below the int32
        // maximum of 2,147,483,647.
        constexpr int32_t kLimit = 1000000000;
        const auto first = TryStrToInt(a), second = TryStrToInt(b);
        if (!first || !second) return {-1, -1};
        return {std::clamp(*first, -kLimit, kLimit), std::clamp(*second, -kLimit, kLimit)};
    };
    const auto [left, top] = pair(x, y);
    const auto [width, height] = pair(w, h);
    platform::ZOrder place = platform::ZOrder::Top;
    // Example: W "-1" with H "2" keeps the size and makes the window topmost. A non-number in W or
    // H makes both -1, which keeps the size and stacks the window at the top.
    if (width < 0 || height < 0) {
        switch (height) {
            case 2: place = platform::ZOrder::Topmost; break;
            case 3: place = platform::ZOrder::NoTopmost; break;
            case 4: place = platform::ZOrder::Bottom; break;
            default: place = platform::ZOrder::Top; break;
        }
    }
    const auto named = TryStrToInt(handle);
    const platform::WindowHandle window =
        named ? static_cast<platform::WindowHandle>(static_cast<uint32_t>(*named)) : workWindow;
    // A negative size keeps the present one.
    const platform::Rect r = width < 0 || height < 0 ? platform::Rect{left, top, left - 1, top - 1}
                                                      : platform::Rect{left, top, left + width, top + height};
    return windows.setPosition(window, r, place);
}

}  // namespace tamrel::client
