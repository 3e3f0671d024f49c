#pragma once
// Identifies the game client that is running: its caption, the character
// and shard named there, and the account written in the client's
// configuration file. The assistant link derives from it and answers some
// of these from its own source.
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace tamrel::client {

class TUO {
public:
    explicit TUO(platform::Platform& platform) : platform_(platform) {}
    virtual ~TUO() = default;

    // The first top-level window, in system order, whose caption names a
    // client; its caption goes to ClientCaption (empty when none).
    bool FindClientWindow();

    // Each runs FindClientWindow first.
    virtual std::string ReadAccountID();  // "AcctID=" of the client's uo.cfg, A-Z lowered
    virtual std::string ReadCharName();
    virtual std::string ReadShardName();
    virtual bool IsLoggedIn();
    virtual std::string IdentityKey();  // account + shard + character, no separator

    std::string ClientCaption;

protected:
    platform::Platform& platform_;
};

// The caption's words: split at blanks, a double-quoted run counting as one
// word (its quotes removed), empty words dropped.
std::vector<std::string> CaptionWords(std::string_view caption);
// The character and shard names of a caption as the client writes it:
// "Ultima Online - Bob Smith (My Shard)" gives "Bob Smith" and "My Shard".
std::string CharNameOfCaption(std::string_view caption);
std::string ShardNameOfCaption(std::string_view caption);

// The registry key of the client's installation.
constexpr std::string_view kClientKey2D = "SOFTWARE\\Origin Worlds Online\\Ultima Online\\1.0";
constexpr std::string_view kClientKey3D = "SOFTWARE\\Origin Worlds Online\\Ultima Online Third Dawn\\1.0";

}  // namespace tamrel::client
