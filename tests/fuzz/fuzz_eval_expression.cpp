// The arithmetic evaluator on any text.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "text/faults.h"
#include "values/eval_expression.h"

using namespace tamrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const EvalResult r = EvalExpression(text);
        // Every code the evaluator returns has its text.
        if (r.code < -6 || r.code > 0 || (r.code < 0 && EvalErrorText(r.code).empty())) {
            std::fprintf(stderr, "unknown error code %d\n", r.code);
            std::abort();
        }
    } catch (const EIntError&) {  // -2147483648 / -1
    }
    return 0;
}
