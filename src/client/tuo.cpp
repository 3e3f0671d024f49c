/*
 * Reads a running client's identity from two sources: the caption of its top-level window and the
 * account line of the uo.cfg beside its executable. FindClientWindow stores the first matching
 * caption in ClientCaption, and each Read method calls it again before parsing, so every answer
 * follows the window that exists at call time. Caption parsing splits the caption into words,
 * keeping quoted runs whole, and takes the words after the first lone "-". It then splits those at
 * the first word opening with "(" into the character and the shard.
 */
#include "client/tuo.h"

#include <algorithm>

#include "client/client_windows.h"
#include "platform/small_files.h"
#include "text/line_parsing.h"
#include "text/text1251.h"

namespace tamrel::client {
namespace {

// Captions are cut to this many bytes before they are tested or stored.
constexpr size_t kCaptionLimit = 512;

// The words after the first word that is exactly "-".
std::vector<std::string> WordsAfterDash(std::string_view caption) {
    auto words = CaptionWords(caption);
    const auto dash = std::find(words.begin(), words.end(), "-");
    // A caption with no lone "-" word names neither a character nor a shard.
    if (dash == words.end()) return {};
    return {dash + 1, words.end()};
}

std::string Join(std::vector<std::string>::const_iterator first, std::vector<std::string>::const_iterator last) {
    std::string out;
    for (auto it = first; it != last; ++it) {
        if (!out.empty()) out += ' ';
        out += *it;
    }
    return out;
}

bool IsOpening(const std::string& word) { return !word.empty() && word[0] == '('; }

}  // namespace

std::vector<std::string> CaptionWords(std::string_view caption) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < caption.size()) {
        while (i < caption.size() && caption[i] == ' ') ++i;
        if (i >= caption.size()) break;
        std::string word;
        if (caption[i] == '"') {
            // An unclosed quote runs to the end of the caption.
            const size_t close = caption.find('"', i + 1);
            const size_t end = close == std::string_view::npos ? caption.size() : close;
            word = caption.substr(i + 1, end - i - 1);
            i = close == std::string_view::npos ? caption.size() : close + 1;
        } else {
            const size_t end = std::min(caption.find(' ', i), caption.size());
            word = caption.substr(i, end - i);
            i = end;
        }
        while (!word.empty() && word.front() == ' ') word.erase(0, 1);
        while (!word.empty() && word.back() == ' ') word.pop_back();
        // Spaces inside quotes are trimmed at both ends, and a word left empty, as from "", is
        // dropped.
        if (!word.empty()) words.push_back(std::move(word));
    }
    return words;
}

std::string CharNameOfCaption(std::string_view caption) {
    const auto words = WordsAfterDash(caption);
    // Example: for "X - Bob Smith (My Shard)" the words after the dash are Bob, Smith, (My and
    // Shard), and joining them up to (My gives "Bob Smith"; with no "(" word, all the remaining
    // words form the name.
    return Join(words.begin(), std::find_if(words.begin(), words.end(), IsOpening));
}

std::string ShardNameOfCaption(std::string_view caption) {
    const auto words = WordsAfterDash(caption);
    // Fewer than two words after the dash cannot hold both a name and a shard, so nothing is
    // returned.
    if (words.size() < 2) return {};
    const auto first = std::find_if(words.begin(), words.end(), IsOpening);
    if (first == words.end()) return {};
    const std::string joined = Join(first, words.end());
    // The first and last characters are dropped as the parentheses, so "(My Shard)" becomes "My
    // Shard".
    return joined.size() < 2 ? std::string() : joined.substr(1, joined.size() - 2);
}

bool TUO::FindClientWindow() {
    auto& windows = platform_.windows();
    for (const platform::WindowHandle w : windows.topLevelWindows()) {
        std::string caption = windows.caption(w).substr(0, kCaptionLimit);
        if (IsClientCaption(caption)) {
            ClientCaption = std::move(caption);
            return true;
        }
    }
    // With no client window the caption is cleared, so the caption parsers return empty names.
    ClientCaption.clear();
    return false;
}

std::string TUO::ReadAccountID() {
    FindClientWindow();
    const bool is3D = ClientCaption.find("Ultima Online 3D - ") != std::string::npos;
    // The registry key is chosen by the 3D marker in the caption; with no client window the
    // caption is empty and the 2D key is used.
    const auto exePath = platform_.registry().readMachineString(is3D ? kClientKey3D : kClientKey2D, "ExePath");
    if (!exePath) return {};
    const size_t slash = exePath->find_last_of("\\/:");
    // The folder keeps its trailing separator so that uo.cfg can be appended; a path with no
    // separator reads uo.cfg with no folder.
    const std::string folder = slash == std::string::npos ? std::string() : exePath->substr(0, slash + 1);
    std::string error;  // a file that cannot be read, or a huge one, names no account
    const auto text = platform::ReadSmallFile(platform_.files(), folder + "uo.cfg", error);
    // The first line beginning exactly "AcctID=" (case-sensitive) gives the account as the rest of
    // the line with A-Z lowered; with no such line the account is empty.
    if (!text) return {};
    for (const auto& line : SplitScriptText(*text))
        if (line.compare(0, 7, "AcctID=") == 0) return LowerLatin(line.substr(7));
    return {};
}

std::string TUO::ReadCharName() {
    FindClientWindow();
    return CharNameOfCaption(ClientCaption);
}

std::string TUO::ReadShardName() {
    FindClientWindow();
    return ShardNameOfCaption(ClientCaption);
}

bool TUO::IsLoggedIn() {
    const std::string name = ReadCharName();
    // Logged in means a character name is shown and it differs from the account ID; these calls
    // are virtual, so a derived class's versions answer.
    return !name.empty() && name != ReadAccountID();
}

std::string TUO::IdentityKey() { return ReadAccountID() + ReadShardName() + ReadCharName(); }

}  // namespace tamrel::client
