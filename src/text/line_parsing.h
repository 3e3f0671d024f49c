#pragma once
// Text form of script lines: comment cut, word split, final touches of a
// parameter, script files and the delay taken from a file name.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamrel {

// Cuts the line before its first "//" and trims blanks and tabs at the end.
std::string PrepareLine(std::string_view line);

// The word split: n = 0 gives the command word (not lowered here), n >= 1
// word n, n < 0 the rest of the line from word -n with its separators.
// Empty when the line has no such word.
std::string SplitWord(std::string_view line, int n);

// Enclosing quotes removed; for n >= 1 a leading zero gets "0x" in front.
std::string FinalTouches(std::string text, int n);

// Lines of a script file; accepts CR LF, CR alone and LF alone.
std::vector<std::string> SplitScriptText(std::string_view bytes);
// Every line followed by CR LF.
std::string JoinScriptText(const std::vector<std::string>& lines);

// "mining.250.txt" gives "250"; no value when the name has fewer than two
// dots. Throws EConvertError when the text between the last two dots is not
// an integer.
std::optional<std::string> DelayFromFileName(std::string_view path);

}  // namespace tamrel
