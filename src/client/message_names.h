#pragma once
// MessageNames: the window messages a macro file may name, by their
// identifier without "WM_", with the numbers the system gives them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tamrel {

// The first name of the message in the table's order; none when the table
// has no name for it.
std::optional<std::string_view> NameOfMessage(uint32_t message);
// The number of a name, compared without regard to case.
std::optional<uint32_t> MessageOfName(std::string_view name);

}  // namespace tamrel
