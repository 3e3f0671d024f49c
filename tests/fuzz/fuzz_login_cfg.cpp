// login.cfg in any form an editor saves: bytes either decode or are refused;
// the server rows read save to a text that reads back as the same rows, and
// that text in the file's form decodes to itself.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_fail.h"
#include "shell/server_list.h"
#include "text/int_conv.h"
#include "text/text_form.h"

using namespace tamrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const DecodedText decoded = DecodeTextFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!decoded.error.empty()) return 0;
    const auto rows = ParseLoginCfg(decoded.text);
    for (const auto& row : rows)
        if (!TryStrToInt(row.port)) Fail("a row whose port is no integer");
    const std::string saved = FormatLoginCfg(rows);
    if (ParseLoginCfg(saved) != rows) Fail("saved rows do not read back as the same rows");
    const DecodedText back = DecodeTextFile(EncodeTextFile(saved, decoded.form));
    if (!back.error.empty() || back.text != saved || !(back.form == decoded.form))
        Fail("the saved file does not decode to what was saved");
    return 0;
}
