// Section "Trust" of the settings file and the review it keeps: whatever the
// file holds reads as at most 500 marks and writes back to what reads the
// same; the input as a script, once trusted, is not asked about again, and a
// script that reaches outside the game is asked about until then.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_fail.h"
#include "shell/script_trust.h"
#include "text/line_parsing.h"

using namespace tamrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const IniFile file = IniFile::Parse(bytes);
    ScriptTrust trust;
    trust.read(file);
    IniFile first, second;
    trust.write(first);
    ScriptTrust again;
    again.read(IniFile::Parse(first.text()));
    again.write(second);
    if (first.text() != second.text()) Fail("the trust section does not read back");

    const std::vector<std::string> lines = SplitScriptText(bytes);
    const std::vector<StartText> texts{{false, 1, lines}};
    const bool reaches = !ListOutsideReach(lines).empty();
    const bool asked = !trust.toReview(texts).empty();
    if (asked && (!reaches || !trust.asking())) Fail("asked about a script that needs no question");
    trust.trust(texts);
    if (!trust.mayRunUnasked(texts)) Fail("a trusted script is asked about again");
    // Kept in the settings file: the next start does not ask either.
    IniFile kept;
    trust.write(kept);
    ScriptTrust next;
    next.read(IniFile::Parse(kept.text()));
    if (!next.mayRunUnasked(texts)) Fail("a trusted script is asked about after the next start");
    return 0;
}
