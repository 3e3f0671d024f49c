/*
 * Passes the character panel's feature name to the caller's notice.
 */
#include "shell/win32/pending_features.h"

namespace tamrel::win32ui {

void ToggleCharacterPanel(const PendingNotice& notice) { notice("Char Params"); }

}  // namespace tamrel::win32ui
