// The clicker's interval and count texts (the input's first line is the
// interval, the rest the count): an interval is -1 or lies between its
// smallest and largest draw; a whole number is itself; a count reads back
// from its own decimal form.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_fail.h"
#include "shell/clicker.h"

using namespace tamrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t end = input.find('\n');
    const std::string interval = input.substr(0, end);
    const std::string count = end == std::string::npos ? std::string() : input.substr(end + 1);

    const int32_t low = ParseInterval(interval, [](int32_t) { return 1; });
    const int32_t high = ParseInterval(interval, [](int32_t upTo) { return upTo < 1 ? 1 : upTo; });
    if (low < -1 || high < -1) Fail("an interval below -1");
    if (low == -1 && high != -1) Fail("an interval valid for the largest draw only");
    if (low != -1 && high != -1 && low > high) Fail("the smallest draw gives the longer interval");
    const bool digits = !interval.empty() && interval.size() <= 9 &&
                        interval.find_first_not_of("0123456789") == std::string::npos;
    if (digits && (low != std::stoi(interval) || high != low)) Fail("a whole number is not its own interval");

    const int32_t n = ParseCount(count);
    if (ParseCount(std::to_string(n)) != n) Fail("a count does not read back");
    return 0;
}
