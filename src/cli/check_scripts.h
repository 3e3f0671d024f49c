#pragma once
// tamrel-run --check: reports the problems of script files without running
// them, one line each as FILE:LINE: message.
#include <string>
#include <vector>

#include "i18n/messages.h"
#include "platform/platform.h"

namespace tamrel::cli {

// After a script's problems come its lines that reach outside the game, as
// FILE:LINE: note: .... Exit status: 0 when no script has a problem (nor,
// when `strict`, a note), 1 when one was reported, 2 when a file cannot be
// read.
int CheckScripts(platform::Files& files, const std::vector<std::string>& scripts, const std::string* procedures,
                 const Messages& messages, bool strict);

}  // namespace tamrel::cli
