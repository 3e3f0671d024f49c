#pragma once
// The client's option switches as the window's menu shows them, and the
// console text: what the menu items, their hotkeys and the console hotkey
// call.
#include <array>
#include <optional>
#include <string>

#include "client/memory_reader.h"
#include "platform/platform.h"

namespace tamrel {

constexpr int kClientToggleCount = 5;
// Names, Transparency, Criminal, Pathfind, AlwaysRun: each check mark, or
// no value when its byte cannot be read.
using ToggleMarks = std::array<std::optional<bool>, kClientToggleCount>;
ToggleMarks ReadClientToggles(ClientMemoryReader& reader, platform::RawProcess process, int version);

// Switches one toggle of the first client window: reads its byte, checks
// the item when the byte is not 1 (unchecks it when it is) and writes the
// new state back. The new check mark, or no value when there is no client
// or its byte cannot be read.
std::optional<bool> SwitchClientToggle(platform::Platform& platform, ClientMemoryReader& reader, int version,
                                       ClientToggle toggle);

// The console text of the first client window; no value when it cannot be
// read (the window shows "Error reading memory").
std::optional<std::string> FirstClientConsoleText(platform::Platform& platform, ClientMemoryReader& reader,
                                                  int version);

}  // namespace tamrel
