#pragma once
// Which slot a variable name written by a script lives in: "a" is the
// caller's own, "a.2" is slot 2's.
#include <memory>
#include <string>
#include <string_view>

namespace tamrel {

class SlotValues;

struct VarTarget {
    std::shared_ptr<SlotValues> keep;  // holds another slot while it is used
    SlotValues* slot = nullptr;
    std::string name;  // without the slot suffix
};

// The text after the first "." must be a slot number (EConvertError
// otherwise) of an existing slot (EExternal otherwise).
VarTarget ResolveVarTarget(SlotValues& t, std::string_view name);

}  // namespace tamrel
