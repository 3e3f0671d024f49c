#pragma once
// The lines tamrel-run --input prints for what a simulated client receives.
#include <optional>
#include <string>

#include "platform/sim/sim_desktop.h"

namespace tamrel::cli {

// "input WM_KEYDOWN 0x70 0x3b0001", "input key-down 0x41",
// "input mouse left-down", "input cursor 100 200"; no line for the events
// that are not input (foreground, flashing, layouts).
std::optional<std::string> InputLine(const platform::sim::SimEvent& e);

// The WM_ name of a message number, or its decimal number.
std::string MessageName(uint32_t msg);

}  // namespace tamrel::cli
