#pragma once
// The review window shown before the first start of a script that reaches
// outside the game: the lines and what they do, "Run" and "Cancel".
#include <windows.h>

#include "shell/script_trust.h"

namespace tamrel::win32ui {

inline constexpr int kReviewListId = 101;  // the read-only list of lines, for tests

// Modal over `owner`; true for "Run". Cancel is the default button and
// closing the window cancels.
bool ShowOutsideReachReview(HWND owner, const ReviewTexts& texts);

}  // namespace tamrel::win32ui
