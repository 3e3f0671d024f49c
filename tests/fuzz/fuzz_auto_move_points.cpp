// Auto-move points as their buttons show them ("x, y"): a caption either
// reads as a point whose own caption reads back to it, or is refused; a
// stored point that does not read falls back to 300, 240.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_fail.h"
#include "shell/auto_move.h"

using namespace tamrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string caption(reinterpret_cast<const char*>(data), size);
    const auto point = ParseMovePoint(caption);
    if (point && ParseMovePoint(MovePointCaption(*point)) != point) Fail("a point's caption reads as another point");
    SettingsModel settings;
    for (int n = 1; n <= kAutoMovePoints; ++n) settings.setText("Auto_Move", MovePointKey(n), caption);
    for (int n = 1; n <= kAutoMovePoints; ++n) {
        const platform::Point target = AutoMoveSettingsFrom(settings, n).target;
        if (target != point.value_or(platform::Point{300, 240})) Fail("a stored point read as another");
    }
    return 0;
}
