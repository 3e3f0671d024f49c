#pragma once
// A client profile: what a simulated client shows and holds in memory. One
// small INI file (UTF-8):
//   [Client]  Caption, Version (one of ClientVersions)
//   [Char]    one key per CharParams field: Name, Hits, ..., LastMessage, ...
//   [Skills]  index=tenths (index 0..49)
//   [Screen]  Background=colour and x,y=colour for points of the client area
// Keys are matched without regard to case; a missing key leaves 0 (or an
// empty text). Colours are the system's 0x00BBGGRR values.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/char_params.h"

namespace tamrel {

struct ProfilePoint {
    int x = 0;
    int y = 0;
    uint32_t colour = 0;
};

struct ClientProfile {
    std::string caption = "Ultima Online";  // Windows-1251
    int version = 5;                        // index into ClientVersions ("2.0.3")
    CharParams character;
    uint32_t background = 0;
    std::vector<ProfilePoint> points;  // client coordinates

    // Colour of a client-area point: a listed point, else the background.
    uint32_t colourAt(int x, int y) const;
};

// No value and a message naming the line when the text is not a profile.
std::optional<ClientProfile> ParseClientProfile(std::string_view text, std::string& error);

}  // namespace tamrel
