#pragma once
// Client windows: how a game client's window is recognised, the window list
// the user binds a slot from, the name shown for a client, and moving a
// window for `set windowpos`.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace tamrel::client {

// The window class of every game client's main window.
constexpr std::string_view kClientWindowClass = "Ultima Online";

// The rights a binding opens a client process with: query information,
// memory operation, memory read and memory write.
constexpr uint32_t ClientAccess = 0x438;
// The rights of the GM-page watch: the same without memory write.
constexpr uint32_t GMWatchAccess = 0x418;

// A 2D client's caption begins "Ultima Online - ", a 3D client's contains
// "Ultima Online 3D - "; a browser showing such a title is no client.
bool IsClientCaption(std::string_view caption);

// The name a button shows for a client: with p the place of the first "-"
// and q of the first "(" (counted from 1), the q - p - 2 characters from
// p + 1 (" Bob" for "Ultima Online - Bob (Shard)"). Empty when the caption
// lacks either mark or they stand the wrong way round.
std::string NameFromCaption(std::string_view caption);

struct ListedWindow {
    std::string text;  // the caption, "* " in front for a hidden window
    platform::WindowHandle handle = 0;
};

// Top-level windows in stacking order with a non-empty caption (read up to
// 80 characters); hidden ones only with `showAll`.
std::vector<ListedWindow> ListWindows(platform::Windows& windows, bool showAll);

// `set windowpos` X Y W H [handle] on its words: a pair that is not two
// integers is -1, -1; a negative width or height keeps the size and its
// height chooses the stacking place (1 top, 2 topmost, 3 not topmost,
// 4 bottom, anything else top). `handle` names the window when it is a
// number, else `workWindow` is moved. False when the system refused.
bool SetWindowPos(platform::Windows& windows, platform::WindowHandle workWindow, std::string_view x,
                  std::string_view y, std::string_view w, std::string_view h, std::string_view handle);

}  // namespace tamrel::client
