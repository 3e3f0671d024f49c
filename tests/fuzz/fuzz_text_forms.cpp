// Text files as editors save them, read by the one INI reader: any bytes
// either decode or are refused; decoded text in its form decodes to itself;
// the reader hands over entries with their lines in order under both rules,
// and the profile rules end at a line of the text.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_fail.h"
#include "shell/ini_file.h"
#include "text/ini_text.h"
#include "text/text_form.h"

using namespace tamrel;

namespace {


void CheckReader(std::string_view text, const IniRules& rules) {
    int last = 0;
    const std::string error = ReadIni(text, rules, [&](const IniLine& l) {
        if (l.number <= last && !l.header) Fail("entries out of line order");
        if (!l.header && l.key.empty()) Fail("an entry without a key");
        if (l.key.find_first_of("\r\n") != std::string_view::npos ||
            l.value.find_first_of("\r\n") != std::string_view::npos)
            Fail("a line end inside an entry");
        last = l.number;
        return true;
    });
    if (!error.empty() && (!rules.strict || error.rfind("line ", 0) != 0)) Fail("an error of the wrong form");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const DecodedText decoded = DecodeTextFile(bytes);
    CheckReader(bytes, IniRules::Profile());
    CheckReader(bytes, IniRules::SettingsFile());
    if (!decoded.error.empty()) {
        if (!decoded.text.empty()) Fail("a refused file with text");
        return 0;
    }
    const DecodedText back = DecodeTextFile(EncodeTextFile(decoded.text, decoded.form));
    if (!back.error.empty() || back.text != decoded.text || !(back.form == decoded.form))
        Fail("a decoded text does not survive its own form");
    if (decoded.form.encoding == TextEncoding::Cp1251 && EncodeTextFile(decoded.text, decoded.form) != bytes)
        Fail("a 1251 file is not written back byte for byte");
    // The settings file keeps every key through a write in its form.
    const IniFile ini = IniFile::Parse(decoded.text);
    const DecodedText saved = DecodeTextFile(EncodeTextFile(ini.text(), decoded.form));
    if (!saved.error.empty() || IniFile::Parse(saved.text).sectionsAndKeys() != ini.sectionsAndKeys())
        Fail("a settings file loses keys when written in its form");
    return 0;
}
