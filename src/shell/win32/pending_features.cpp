#include "shell/win32/pending_features.h"

namespace tamrel::win32ui {

void TakeScreenshot(const PendingNotice& notice) { notice("Print Screen"); }
void AutoMoveToPoint(int point, const PendingNotice& notice) { notice("Auto Move " + std::to_string(point)); }
void SetAutoMovePoint(int point, const PendingNotice& notice) { notice("Set AutoMove " + std::to_string(point)); }
void ToggleMessageToolBar(const PendingNotice& notice) { notice("Macros"); }

}  // namespace tamrel::win32ui
