// EvalCondition on any if line: comparisons, lastmsg and colour tests,
// logical chains and brackets.
#include <string>

#include "sandbox.h"
#include "text/faults.h"
#include "values/eval_condition.h"

using namespace tamrel;

namespace {

// Built once on the first call and never freed, so every input shares the same filled variables,
// message text and pixel.
fuzz::World& TheWorld() {
    static fuzz::World* world = [] {
        auto* w = new fuzz::World(400, "You are too heavy to move");
        fuzz::FillVariables(*w);
        w->platform.desktop.setPixel({420, 320}, 1489121);
        return w;
    }();
    return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& world = TheWorld();
    auto t = world.slot(0);
    // The fuzz bytes become the condition of an if line.
    const std::string line = "if " + std::string(reinterpret_cast<const char*>(data), size);
    // The slot is shared across inputs, so a stop left by an earlier input is cleared first.
    t->StopFlag = false;
    try {
        (void)EvalCondition(*t, line);
    } catch (const ScriptFault&) {
    } catch (const RunEndedByError&) {
    } catch (const StopRequested&) {
    }
    return 0;
}
