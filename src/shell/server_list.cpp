/*
 * Reads and writes the login-server lines of a login.cfg and keeps them as editable rows.
 * ParseLoginCfg splits the text into lines and keeps each one that names LoginServer and has a
 * comma followed by an integer port; FormatLoginCfg turns rows back into "LoginServer=address,port
 * //description" lines, a leading ';' marking inactive ones. ServerList::reload decodes the file,
 * remembers its text form and replaces the rows; save encodes the formatted rows in that form,
 * refusing a path whose last reload failed while decoding. The editing methods ignore row indexes
 * out of range.
 */
#include "shell/server_list.h"

#include <algorithm>

#include "i18n/launcher_texts.h"
#include "platform/small_files.h"
#include "text/int_conv.h"
#include "text/text1251.h"
#include "text/text_form.h"

namespace tamrel {
namespace {

constexpr std::string_view kWord = "LoginServer";
constexpr std::string_view kLowerWord = "loginserver";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Whatever TryStrToInt rejects drops the row, both when reading and when writing.
bool IsPort(std::string_view port) { return TryStrToInt(port).has_value(); }

// The file's lines without their line ends: CR LF, LF or CR alone.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        // A CR directly followed by LF is one line end; any other CR or LF ends a line alone.
        // "a\r\nb\rc" gives a, b and c, and a trailing line end adds no empty last line because
        // the loop stops on the empty rest.
        const size_t end = text.find_first_of("\r\n");
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
    return lines;
}

std::optional<LoginServerRow> ParseLine(std::string_view line) {
    // The word is searched anywhere in a lowered copy, so any letter case matches.
    const size_t word = Lower1251(line).find(kLowerWord);
    if (word == std::string::npos) return std::nullopt;
    LoginServerRow row;
    // Only a line that starts with the word is active; anything before it, such as ';' or a space,
    // makes the row inactive.
    row.active = word == 0;
    size_t from = line.find('=', word + kWord.size());
    from = from == std::string_view::npos ? word + kWord.size() : from + 1;
    const size_t comma = line.find(',', from);
    if (comma == std::string_view::npos) return std::nullopt;  // no port at all
    row.address = line.substr(from, comma - from);
    const std::string_view rest = line.substr(comma + 1);
    // The port ends at the first "//": for "2593 //Main" the port text is "2593 " and the
    // description is "Main".
    const size_t slashes = rest.find("//");
    row.port = CleanPort(rest.substr(0, slashes));
    if (slashes != std::string_view::npos) row.description = rest.substr(slashes + 2);
    // The port is checked after cleaning, so "2593;" passes as 2593.
    if (!IsPort(row.port)) return std::nullopt;
    return row;
}

}  // namespace

std::string CleanPort(std::string_view port) {
    // Only the ends are trimmed; non-digits inside stay for IsPort to judge, and an all non-digit
    // port becomes empty.
    size_t first = 0, last = port.size();
    while (first < last && !IsDigit(port[first])) ++first;
    while (last > first && !IsDigit(port[last - 1])) --last;
    return std::string(port.substr(first, last - first));
}

std::vector<LoginServerRow> ParseLoginCfg(std::string_view text) {
    std::vector<LoginServerRow> rows;
    for (std::string_view line : Lines(text))
        if (auto row = ParseLine(line)) rows.push_back(std::move(*row));
    return rows;
}

std::string FormatLoginCfg(const std::vector<LoginServerRow>& rows) {
    std::string out;
    for (const LoginServerRow& r : rows) {
        if (!IsPort(r.port)) continue;
        // The ';' moves the word off position 0, so reading the file back gives an inactive row
        // again.
        if (!r.active) out += ';';
        out += std::string(kWord) + "=" + r.address + "," + r.port;
        if (!r.description.empty()) out += " //" + r.description;
        // Every written line ends in CR LF here.
        out += "\r\n";
    }
    return out;
}

std::string LoginCfgPath(std::string_view folder, char separator) {
    std::string path(folder);
    // A separator is added only when missing; an empty folder gives the bare file name.
    if (!path.empty() && path.back() != separator) path += separator;
    return path + std::string(kLoginCfgName);
}

// ---- the tool ----------------------------------------------------------------

ServerList::ServerList(platform::Files& files, std::function<std::string(int)> text)
    : files_(files), text_(std::move(text)) {}

ServerList::Outcome ServerList::reload(std::string_view folder) {
    if (folder.empty()) return {false, text_(launcher_text::kEnterPath)};
    const std::string path = LoginCfgPath(folder, files_.separator());
    if (!files_.exists(path))
        return {false, text_(launcher_text::kFile) + std::string(kLoginCfgName) + text_(launcher_text::kNotFoundIn) +
                           Utf8From1251(folder)};
    std::string error;
    auto bytes = platform::ReadSmallFile(files_, path, error);
    if (!bytes) return {false, text_(launcher_text::kCantRead) + Utf8From1251(path) + ": " + error};
    // As the player's editor saved it; Save writes it back in that form.
    const DecodedText decoded = DecodeTextFile(*bytes);
    // The path is remembered and the old rows and form stay, so save refuses to overwrite this
    // file with rows that are not its own.
    if (!decoded.error.empty()) {
        refused_ = path;
        return {false, text_(launcher_text::kCantRead) + Utf8From1251(path) + ": " + decoded.error};
    }
    // A good read lifts any earlier refusal.
    refused_.clear();
    rows_ = ParseLoginCfg(decoded.text);
    form_ = decoded.form;
    return {};
}

ServerList::Outcome ServerList::save(std::string_view folder) {
    if (folder.empty()) return {false, text_(launcher_text::kEnterPath)};
    const std::string path = LoginCfgPath(folder, files_.separator());
    // The rows on show are not that file's: saving them would replace it.
    if (path == refused_) return {false, text_(launcher_text::kCantSave) + Utf8From1251(path)};
    // The rows are encoded in the text form of the last good reload.
    if (!files_.write(path, EncodeTextFile(FormatLoginCfg(rows_), form_))) return {false, text_(launcher_text::kCantSave) + Utf8From1251(path)};
    return {};
}

void ServerList::toggleMark(size_t row) {
    if (row < rows_.size()) rows_[row].active = !rows_[row].active;
}

void ServerList::setCell(size_t row, int column, std::string value) {
    if (row >= rows_.size()) return;
    LoginServerRow& r = rows_[row];
    switch (column) {
        // Column 0 is the mark: any non-empty text turns it on, empty text turns it off.
        case 0: r.active = !value.empty(); break;
        case 1: r.address = std::move(value); break;
        // The port is kept as typed; a non-integer port only drops the row at save time.
        case 2: r.port = std::move(value); break;
        case 3: r.description = std::move(value); break;
        default: break;
    }
}

void ServerList::moveRow(size_t from, size_t to) {
    // Moving row 0 to 2 in [a,b,c] erases a, leaving [b,c], then inserts it at 2, giving [b,c,a].
    if (from >= rows_.size() || to >= rows_.size() || from == to) return;
    LoginServerRow moved = std::move(rows_[from]);
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(from));
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(to), std::move(moved));
}

}  // namespace tamrel
