#include "values/var_target.h"

#include "text/faults.h"
#include "text/int_conv.h"
#include "engine/scan_thread.h"

namespace tamrel {

VarTarget ResolveVarTarget(TScanThread& t, std::string_view name) {
    const size_t dot = name.find('.');
    if (dot == std::string_view::npos) return {nullptr, &t, std::string(name)};
    const int n = StrToInt(name.substr(dot + 1));
    auto other = t.runtime().ScanThreads.at(n);
    if (!other) throw EExternal("script slot " + std::to_string(n) + " does not exist");
    TScanThread* slot = other.get();
    return {std::move(other), slot, std::string(name.substr(0, dot))};
}

}  // namespace tamrel
