#pragma once
// The profile clientsim.exe ships with (tools/clientsim/clientsim.ini),
// built in so that the simulated client needs no file beside the program.
#include <string_view>

namespace tamrel {

std::string_view DefaultClientProfileText();

}  // namespace tamrel
