#pragma once
// The player's review of texts that reach outside the game, as the script
// threads see it. The window shows the review when the player starts a slot;
// a start made by a script (start_script) or a procedure of the procedures
// file reached by call cannot show it (nobody may be looking at the window,
// and the main thread may be waiting for that very script), so the engine
// only asks whether the texts may run unasked and refuses them otherwise.
// None installed (tamrel-run): everything runs.
#include <vector>

#include "engine/start_texts.h"

namespace tamrel {

class RunReview {
public:
    virtual ~RunReview() = default;
    // True when no text reaches outside the game, each that does is trusted
    // on this computer, or asking is off. Called from script threads.
    virtual bool mayRunUnasked(const std::vector<StartText>& texts) const = 0;
};

}  // namespace tamrel
