#pragma once
// The "Select UO server" tool: the client's login.cfg as a table of login
// servers (active mark, address, port, description), read and written back.
// Only the server lines are kept: saving writes the rows alone.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "text/text_form.h"

namespace tamrel {

struct LoginServerRow {
    bool active = false;  // shown as "X" in the mark column
    std::string address;
    std::string port;
    std::string description;
    bool operator==(const LoginServerRow&) const = default;
};

inline constexpr std::string_view kLoginCfgName = "login.cfg";

// The server rows of a login.cfg text (1251; lines end with CR LF, LF or CR
// alone); lines whose port is no integer are left out.
std::vector<LoginServerRow> ParseLoginCfg(std::string_view text);

// The file's text for the rows, in their order; rows whose port is no
// integer are skipped.
std::string FormatLoginCfg(const std::vector<LoginServerRow>& rows);

// The port as read: non-digits cut from both ends.
std::string CleanPort(std::string_view port);

// The file in the client's folder.
std::string LoginCfgPath(std::string_view folder, char separator);

class ServerList {
public:
    // What Reload and Save report: nothing, or a message for a box.
    struct Outcome {
        bool ok = true;
        std::string message;  // UTF-8, in the active language
    };

    ServerList(platform::Files& files, std::function<std::string(int)> text);

    const std::vector<LoginServerRow>& rows() const { return rows_; }
    Outcome reload(std::string_view folder);
    Outcome save(std::string_view folder);
    void addLine() { rows_.emplace_back(); }
    void toggleMark(size_t row);
    void setCell(size_t row, int column, std::string value);
    // Takes the row out and puts it in at `to` (indexes of the table as
    // it is before the move).
    void moveRow(size_t from, size_t to);

private:
    platform::Files& files_;
    std::function<std::string(int)> text_;
    std::vector<LoginServerRow> rows_;
    TextForm form_;  // of the file last read
    std::string refused_;  // a file that could not be read whole
};

}  // namespace tamrel
