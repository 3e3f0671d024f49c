#pragma once
// Faults raised while a script line runs. The run loop catches them and
// reports "(index): Error, check the script!" followed by kind(), padded.
#include <stdexcept>
#include <string>

namespace tamrel {

class ScriptFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    virtual const char* kind() const noexcept = 0;
};

#define TAMREL_FAULT(Name)                                                  \
    class Name : public ScriptFault {                                       \
    public:                                                                 \
        using ScriptFault::ScriptFault;                                     \
        explicit Name() : ScriptFault(#Name) {}                             \
        const char* kind() const noexcept override { return #Name; }        \
    };

TAMREL_FAULT(EAbort)
TAMREL_FAULT(EHeapException)    // out of memory, or a table past its limit
TAMREL_FAULT(EInOutError)       // file input and output
TAMREL_FAULT(EExternal)         // system faults: bad memory access and the like
TAMREL_FAULT(EIntError)         // integer division by zero, range or overflow
TAMREL_FAULT(EConvertError)     // a text that does not convert to a number

#undef TAMREL_FAULT

}  // namespace tamrel
