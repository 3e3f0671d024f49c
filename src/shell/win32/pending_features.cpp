#include "shell/win32/pending_features.h"

namespace tamrel::win32ui {

void TakeScreenshot(const PendingNotice& notice) { notice(); }
void AutoMoveToPoint(int, const PendingNotice& notice) { notice(); }
void SetAutoMovePoint(int, const PendingNotice& notice) { notice(); }
void ToggleMessageToolBar(const PendingNotice& notice) { notice(); }

}  // namespace tamrel::win32ui
