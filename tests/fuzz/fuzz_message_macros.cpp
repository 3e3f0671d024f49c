// Sections "Makros_N" of the settings file: whatever the file holds, the
// macros read write back to a file that reads as the same macros, and
// sections that are no macros stay as they were.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_fail.h"
#include "shell/message_macros.h"
#include "text/text1251.h"

using namespace tamrel;

namespace {


bool Same(const MessageMacros& a, const MessageMacros& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].enter != b[i].enter || a[i].pause != b[i].pause || a[i].lines != b[i].lines)
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const IniFile file = IniFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    const MessageMacros macros = ReadMessageMacros(file);
    IniFile written = IniFile::Parse(file.text());
    WriteMessageMacros(written, macros);
    const IniFile reread = IniFile::Parse(written.text());
    if (!Same(ReadMessageMacros(reread), macros)) Fail("written macros read back differently");
    for (const auto& [section, keys] : file.sectionsAndKeys()) {
        if (Lower1251(section).rfind("makros_", 0) == 0) continue;
        for (const auto& key : keys)
            if (reread.value(section, key) != file.value(section, key)) Fail("a section that is no macro changed");
    }
    return 0;
}
