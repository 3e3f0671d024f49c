#pragma once
// tamrel-run --check: reports the problems of script files without running
// them, in the form editors read: FILE:LINE:COLUMN: error: message.
#include <string>
#include <vector>

#include "i18n/messages.h"
#include "platform/platform.h"

namespace tamrel::cli {

enum class CheckFormat {
    Text,  // one finding a line: FILE:LINE:COLUMN: error|note: message
    Json,  // one JSON array of {"file", "line", "column", "severity", "message"}
};

// After a script's problems (severity "error") come its lines that reach
// outside the game (severity "note"). Lines and columns count from 1.
// Exit status: 0 when no script has a problem (nor, when `strict`, a note),
// 1 when one was reported, 2 when a file cannot be read.
int CheckScripts(platform::Files& files, const std::vector<std::string>& scripts, const std::string* procedures,
                 const Messages& messages, bool strict, CheckFormat format);

}  // namespace tamrel::cli
