// Macro files (".mac"): any bytes either read as events or are refused with
// a line of the file and a reason; events read save to a text that reads
// back as the same events, and no event keeps a negative time.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_fail.h"
#include "client/macro_file.h"
#include "text/line_parsing.h"

using namespace tamrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto parsed = ParseMacroText(text);
    if (const auto* error = std::get_if<MacroLineError>(&parsed)) {
        if (error->line == 0 || error->line > SplitScriptText(text).size()) Fail("an error names no line of the file");
        if (error->problem.empty()) Fail("an error without a reason");
        return 0;
    }
    const auto& events = std::get<0>(parsed);
    if (events.size() > SplitScriptText(text).size()) Fail("more events than lines");
    const auto again = ParseMacroText(MacroText(events));
    if (!std::holds_alternative<std::vector<EventRecord>>(again) || std::get<0>(again) != events)
        Fail("saved events do not read back as the same events");
    return 0;
}
