#pragma once
// Scripts whose results depend on the clock or the calendar: two runs of
// them differ by the time, not by the engine, so the checks that hold the
// literal and the cached engine to the same results leave them out.
#include <string>
#include <string_view>

#include "text/text1251.h"

namespace tamrel::fuzz {

inline bool ReadsTheClock(std::string_view script) {
    const std::string lowered = LowerLatin(script);
    for (const char* word : {"timer", "hour", "min", "sec", "year", "month", "day"})
        if (lowered.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace tamrel::fuzz
