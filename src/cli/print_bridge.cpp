/*
 * Turns the engine's interface callbacks into lines on standard output. Every line goes through
 * print, which serialises writes from the slot threads under one mutex and flushes after each
 * line. runEnded labels how a run ended and sets the error and limit flags that main reads after
 * joining. It also counts ends under a second mutex, and awaitRunEnd waits on that count, which is
 * how main's wait loop wakes as soon as a run ends.
 */
#include "cli/print_bridge.h"

#include "engine/scan_thread.h"
#include "text/text1251.h"

namespace tamrel::cli {
namespace {

// Turns each newline into the two characters \n and drops carriage returns, so multi-line text
// stays on one output line.
std::string EscapeNewlines(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c != '\r') out += c;
    }
    return out;
}

}  // namespace

void PrintBridge::print(const std::string& line) {
    std::lock_guard lock(outMutex_);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void PrintBridge::showMessageBox(TScanThread&, std::string_view caption, std::string_view text) {
    print("box \"" + std::string(caption) + "\": " + EscapeNewlines(text));
}

void PrintBridge::showNotice(TScanThread&, std::string_view text) {
    print("notice: " + EscapeNewlines(text));
}

void PrintBridge::flashMainWindow(TScanThread&) { print("flash: main window"); }

void PrintBridge::lineStarting(TScanThread& t, int index, std::string_view text) {
    if (trace_) print("line " + std::to_string(t.slot()) + ":" + std::to_string(index) + ": " + std::string(text));
}

// Prints variables only when vars_ is set, with array cells numbered from 1: row 0, column 1 of %a
// in slot 2 prints as "var 2 %a[1,2]=...".
void PrintBridge::runEnding(TScanThread& t, RunEnd) {
    if (!vars_) return;
    const std::string prefix = "var " + std::to_string(t.slot()) + " ";
    for (const auto& v : t.Vars.numbers())
        print(prefix + "#" + Utf8From1251(v.name) + "=" + std::to_string(v.value));
    for (const auto& v : t.Vars.strings())
        print(prefix + "$" + Utf8From1251(v.name) + "=" + Utf8From1251(v.value));
    for (const auto& a : t.Vars.arrays())
        for (size_t r = 0; r < a.rows.size(); ++r)
            for (size_t c = 0; c < a.columns; ++c)
                print(prefix + "%" + Utf8From1251(a.name) + "[" + std::to_string(r + 1) + "," +
                      std::to_string(c + 1) + "]=" + Utf8From1251(a.rows[r][c]));
}

// Error and ClientReadFailed count as errors even after the limit. Any other end is reported as
// "limit" only once limitReached has been called.
void PrintBridge::runEnded(TScanThread& t, RunEnd how) {
    const char* word = "stopped";
    if (how == RunEnd::Error) {
        word = "error";
        anyError_ = true;
    } else if (how == RunEnd::ClientReadFailed) {
        word = "read error";
        anyError_ = true;
    } else if (limit_) {
        word = "limit";
        anyLimit_ = true;
    }
    print("end " + std::to_string(t.slot()) + ": " + word);
    {
        std::lock_guard lock(endMutex_);
        ++endsSeen_;
    }
    endCv_.notify_all();
}

// Ends that arrived between two calls make this return at once. Setting endsAwaited_ to endsSeen_
// then consumes all of them together.
void PrintBridge::awaitRunEnd(std::chrono::milliseconds most) {
    std::unique_lock lock(endMutex_);
    endCv_.wait_for(lock, most, [&] { return endsSeen_ != endsAwaited_; });
    endsAwaited_ = endsSeen_;
}

}  // namespace tamrel::cli
