#pragma once
// Hotkey actions whose features come with later work. Each is the one place
// its feature is called from; until the feature exists it only says so.
#include <functional>

namespace tamrel::win32ui {

// Shows a notice that the fired hotkey's feature is not there yet, named by
// the hotkey's caption in the interface language.
using PendingNotice = std::function<void()>;

void TakeScreenshot(const PendingNotice& notice);
void AutoMoveToPoint(int point, const PendingNotice& notice);
void SetAutoMovePoint(int point, const PendingNotice& notice);
void ToggleMessageToolBar(const PendingNotice& notice);

}  // namespace tamrel::win32ui
