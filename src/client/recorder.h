#pragma once
// TRecorder: the macro recorder. It records the user's keyboard and mouse
// input system-wide as timed events, keeps them in memory, saves and loads
// them as ".mac" files and plays them back as system-wide input, with the
// recorded timing scaled by a speed and repeated a number of times.
//
// Recording and injecting go through the platform's InputRecorder; playback
// runs on a thread of the recorder's own, which Stop, and the user's Break
// key, end at once.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "client/macro_file.h"
#include "platform/platform.h"

namespace tamrel {

// A refusal of the recorder, with the text the user is shown (UTF-8).
class RecorderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TRecorder {
public:
    enum StateValue : uint8_t { Idle = 0, Recording = 1, Playing = 2 };
    // Repeats of an endless playback.
    static constexpr int32_t kEndless = 777;
    // The virtual key of Break, which ends a recording.
    static constexpr uint8_t kBreakKey = 3;

    explicit TRecorder(platform::Platform& platform);
    // Stops recording or playing.
    ~TRecorder();
    TRecorder(const TRecorder&) = delete;
    TRecorder& operator=(const TRecorder&) = delete;

    // Called on every change of the state, on whatever thread made it (the
    // Break key's ends a recording on the recording thread; the end of a
    // playback on the playback thread). Set before the recorder is used; the
    // handler must not call Record, Play or Stop.
    void setOnStateChange(std::function<void(TRecorder&, uint8_t newState)> handler);

    // Starts recording; appending continues the timeline of the events
    // already kept. Throws RecorderError with the state unchanged.
    void Record(bool append);
    // Plays the events from the first; throws RecorderError with the state
    // unchanged.
    void Play();
    // Ends recording or playing; the state becomes idle.
    void Stop();
    // The playback time scale in percent; only values above 0 are taken.
    void SetSpeed(int32_t percent);
    int32_t speed() const;
    // How many times Play plays the events (777: until stopped).
    void SetRepeats(int32_t repeats);
    uint8_t State() const;

    std::vector<EventRecord> Events() const;
    // Replaces the events by an empty stream.
    void ClearEvents();

    // Writes the events to a file as a whole; throws RecorderError when it
    // cannot be written (the old file is then left as it was).
    void SaveMacro(std::string_view path);
    // Stops, then replaces the events by those of a file. A file that cannot
    // be read, or a line of it that is malformed, throws RecorderError naming
    // the file and the line, and the events already kept stay.
    void LoadMacro(std::string_view path);

    // Waits up to `milliseconds` while playing; true once not playing.
    bool WaitUntilNotPlaying(uint32_t milliseconds);

    // The speed the menu shows. Recording from the menu, LoadMacro's caller
    // and macro_play set the speed from it before they act.
    std::atomic<int32_t> SpeedChoice{100};

private:
    void OnRecordedEvent(const EventRecord& e);
    void OnPlaybackInput(const EventRecord& e, uint64_t generation);
    void PlayLoop(uint64_t generation);
    // Ends the playback of `generation` when it is still the one playing.
    void EndPlayback(uint64_t generation);
    // Tells the handler of a change, in the order the changes were made.
    void Notify(uint8_t newState);
    void CallHandler(uint8_t newState);
    void JoinPlayer();

    platform::Platform& platform_;
    std::unique_ptr<platform::Sleeper> sleeper_;  // the player's waits; Stop wakes it

    mutable std::mutex mutex_;  // everything below but the player
    std::condition_variable stateChanged_;
    uint8_t state_ = Idle;
    uint64_t generation_ = 0;  // counts recordings and playbacks started
    uint32_t baseTime_ = 0;
    int32_t speed_ = 100;
    int32_t repeats_ = 1;
    EventRecord current_{};
    size_t next_ = 0;  // the event the playback gives next
    std::vector<EventRecord> events_;
    std::function<void(TRecorder&, uint8_t)> onStateChange_;

    std::mutex lifecycleMutex_;  // Record, Play and Stop against each other
    std::mutex notifyMutex_;     // one state change told at a time
    std::thread player_;
};

}  // namespace tamrel
