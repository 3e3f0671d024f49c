#pragma once
// Which slot a variable name written by a script lives in: "a" is the
// caller's own, "a.2" is slot 2's.
#include <memory>
#include <string>
#include <string_view>

namespace tamrel {

class TScanThread;

struct VarTarget {
    std::shared_ptr<TScanThread> keep;  // holds another slot while it is used
    TScanThread* slot = nullptr;
    std::string name;  // without the slot suffix
};

// The text after the first "." must be a slot number (EConvertError
// otherwise) of an existing slot (EExternal otherwise).
VarTarget ResolveVarTarget(TScanThread& t, std::string_view name);

}  // namespace tamrel
