#pragma once
// Hotkey actions whose features come with later work. Each is the one place
// its feature is called from; until the feature exists it only says so.
#include <functional>
#include <string>

namespace tamrel::win32ui {

// Shows a notice naming a feature that is not there yet.
using PendingNotice = std::function<void(const std::string& feature)>;

void ToggleCharacterPanel(const PendingNotice& notice);

}  // namespace tamrel::win32ui
