#pragma once
// What a value needs from the slot whose line it works on: its variables,
// another slot's by number, the client it reads, its delimiter and timer,
// the system, the texts, the grid, and a way to end the run with an error.
// The engine's script thread implements it; values never see the thread.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tamrel {

class ClientValues;
class ExpansionCache;
class RandomGenerator;
class VarStore;

// Thrown while a line is still being worked on when the slot has been told
// to stop: the run ends as if stopped at the next line start.
struct StopRequested {};

class SlotValues {
public:
    virtual ~SlotValues() = default;

    virtual VarStore& vars() = 0;
    // Slot N, held while it is used. EExternal when slot N has no tab.
    virtual std::shared_ptr<SlotValues> otherSlot(int n) = 0;

    // The array-row separator of the running script.
    virtual std::string& delimiter() = 0;
    // Tick count at which `timer` started.
    virtual uint32_t timerStart() const = 0;
    virtual void setTimerStart(uint32_t tick) = 0;

    // The bound client as the current pass uses it, and as bound now.
    virtual platform::RawProcess runClientProcess() const = 0;
    virtual platform::RawProcess clientProcess() const = 0;
    virtual platform::WindowHandle runWorkWindow() const = 0;
    virtual int clientVersion() const = 0;

    virtual platform::Platform& platform() = 0;
    virtual RandomGenerator& random() = 0;
    // None until a client reader is installed: reserved words then fail.
    virtual ClientValues* clientValues() = 0;
    // Text of a message by its English number, in the active language (UTF-8).
    virtual std::string Msg(int number) const = 0;

    // Whether the slot has been told to stop (or has stopped itself).
    virtual bool stopRequested() const = 0;
    // Ends the run with an error message; variables stay until the next start.
    [[noreturn]] virtual void EndRunWithError(std::string message, std::string_view caption = "Tamrel Message") = 0;
    // Shows an error and stops the slot at its next check; the caller returns.
    virtual void StopWithError(std::string message, std::string_view caption = "Tamrel Message") = 0;
    // Reports a variable to the grid when this slot is shown.
    virtual void ReportVariable(const std::string& displayName, const std::string& value, bool created) = 0;
    // A value could not be read from the client: the read-failure options
    // decide whether the slot stops, pauses and/or warns.
    virtual void ReportClientReadError() {}
    // What the slot has learnt about the text of its lines; none when every
    // line is to be worked out in full (the literal mode).
    virtual ExpansionCache* expansionCache() { return nullptr; }
};

}  // namespace tamrel
