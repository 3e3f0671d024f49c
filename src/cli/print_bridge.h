#pragma once
// The user interface of tamrel-run: every message box, notice and end of a
// run becomes one line on standard output (UTF-8). Boxes are acknowledged at
// once.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "engine/ui_bridge.h"

namespace tamrel::cli {

class PrintBridge final : public UiBridge {
public:
    PrintBridge(bool vars, bool trace) : vars_(vars), trace_(trace) { takes = {trace, false, false}; }

    void showMessageBox(TScanThread& t, std::string_view caption, std::string_view text) override;
    void showNotice(TScanThread& t, std::string_view text) override;
    void flashMainWindow(TScanThread& t) override;
    void lineStarting(TScanThread& t, int index, std::string_view text) override;
    void runEnding(TScanThread& t, RunEnd how) override;
    void runEnded(TScanThread& t, RunEnd how) override;

    // From now on a run that ends was ended by the time limit.
    void limitReached() { limit_ = true; }
    bool anyError() const { return anyError_; }
    bool anyLimit() const { return anyLimit_; }
    // Returns when a run ends, or after `most` at the latest.
    void awaitRunEnd(std::chrono::milliseconds most);
    // Prints a line as it is (already UTF-8).
    void print(const std::string& line);

private:
    const bool vars_;
    const bool trace_;
    std::mutex outMutex_;
    std::atomic<bool> limit_{false};
    std::atomic<bool> anyError_{false};
    std::atomic<bool> anyLimit_{false};
    std::mutex endMutex_;
    std::condition_variable endCv_;
    uint64_t endsSeen_ = 0, endsAwaited_ = 0;  // under endMutex_
};

}  // namespace tamrel::cli
