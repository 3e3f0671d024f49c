#pragma once
// The text a client shows after a login attempt: "Welcome" once the
// character is in the world, "Sorry" when the server refused. It is read
// through the version's message pointer: the pointer, the pointer found
// there, then 16 bytes of text.
#include <cstdint>
#include <string>
#include <string_view>

#include "client/client_versions.h"
#include "platform/platform.h"

namespace tamrel {

constexpr size_t kLoginProbeBytes = 16;

// Reads the probe's text (up to its first 0) into `text`; a read that fails
// leaves `text` as it was and returns false.
bool ReadLoginProbe(platform::Processes& processes, const ClientAddresses& addresses, platform::RawProcess process,
                    int version, std::string& text);

inline bool ProbeSaysWelcome(std::string_view text) { return text.substr(0, 7) == "Welcome"; }
inline bool ProbeSaysSorry(std::string_view text) { return text.find("Sorry") != std::string_view::npos; }

}  // namespace tamrel
