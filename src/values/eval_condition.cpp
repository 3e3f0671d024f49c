#include "values/eval_condition.h"

#include "engine/scan_thread.h"

namespace tamrel {

bool EvalCondition(TScanThread&, std::string_view) { return false; }

}  // namespace tamrel
