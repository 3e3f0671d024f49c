// The word split and ExpandParams on any line: words, rest-of-line forms and
// substitution of variables, arrays, reserved words and functions.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sandbox.h"
#include "text/faults.h"
#include "text/line_parsing.h"
#include "values/expand_params.h"

using namespace tamrel;

namespace {

fuzz::World& TheWorld() {
    static fuzz::World* world = [] {
        auto* w = new fuzz::World();
        fuzz::FillVariables(*w);
        return w;
    }();
    return *world;
}

// A word of the split is always a run of the line's own characters.
void CheckSplit(const std::string& line, int n) {
    const std::string word = SplitWord(line, n);
    if (line.find(word) == std::string::npos) {
        std::fprintf(stderr, "word %d is not part of the line\n", n);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& world = TheWorld();
    auto t = world.slot(0);
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (const std::string& line : {input, PrepareLine(input)}) {
        for (int n = -4; n <= 5; ++n) {
            CheckSplit(line, n);
            t->StopFlag = false;
            try {
                (void)ExpandParams(*t, line, n);
            } catch (const ScriptFault&) {
            } catch (const RunEndedByError&) {
            } catch (const StopRequested&) {
            }
        }
    }
    return 0;
}
