#pragma once
// Text sizes in a control's own font: MeasureText of row_layout.h.
#include "shell/win32/row_layout.h"
