#include "values/expand_params.h"

#include "engine/line_parsing.h"
#include "engine/scan_thread.h"
#include "engine/text1251.h"

namespace tamrel {

std::string ExpandParams(TScanThread&, std::string_view line, int n) {
    if (n == 0) return Lower1251(SplitWord(line, 0));
    std::string text = SplitWord(line, n);
    if (text.empty()) return text;
    return FinalTouches(std::move(text), n);
}

std::string ExpandText(TScanThread& t, std::string_view text) {
    return ExpandParams(t, "calc " + std::string(text), -1);
}

}  // namespace tamrel
