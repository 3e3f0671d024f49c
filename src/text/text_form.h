#pragma once
// The form a text file takes on disk: its encoding. Files that players edit
// by hand (the settings file, login.cfg) come in whatever form their editor
// saves: 1251 bytes, UTF-8 with a byte-order mark (Notepad), UTF-16 with
// one. They are read into the program's 1251 text, and the form is kept so
// the file can be written back in it.
//
//     DecodedText d = DecodeTextFile(bytes);
//     if (!d.error.empty()) refuse the file, leave it as it is
//     ... work on d.text ...
//     files.write(path, EncodeTextFile(newText, d.form));
#include <string>
#include <string_view>

namespace tamrel {

enum class TextEncoding { Cp1251, Utf8Bom, Utf16LeBom, Utf16BeBom };

struct TextForm {
    TextEncoding encoding = TextEncoding::Cp1251;
    bool operator==(const TextForm&) const = default;
};

struct DecodedText {
    std::string text;   // 1251, the byte-order mark removed
    TextForm form;
    std::string error;  // why the file cannot be read; empty when it can
};

// A file with a byte-order mark is UTF-8 or UTF-16 as the mark says; any
// other is 1251. Refused (error set, text empty): a UTF-8 or UTF-16 text that
// is not valid in its encoding or holds a character that 1251 has no form
// for (reading it would lose that character when the file is written back),
// and a file without a mark that holds a NUL byte (UTF-16 without its mark,
// or no text at all).
DecodedText DecodeTextFile(std::string_view bytes);

// 1251 text in the given form, with its byte-order mark.
std::string EncodeTextFile(std::string_view text, TextForm form);

// The name of a form for messages: "Windows-1251", "UTF-8", "UTF-16".
std::string_view TextFormName(TextForm form);

}  // namespace tamrel
