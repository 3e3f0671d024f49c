#include "client/recorder.h"

#include <algorithm>
#include <chrono>
#include <system_error>
#include <variant>

#include "platform/input_events.h"
#include "platform/small_files.h"
#include "text/text1251.h"

namespace tamrel {
namespace {

// Longest single sleep of the player: it looks at its state at least this
// often even when nothing wakes it.
constexpr uint32_t kLongestPlayerSleepMs = 500;

// A file name as messages show it (paths cross the seam in 1251).
std::string Shown(std::string_view path1251) { return Utf8From1251(path1251); }

}  // namespace

TRecorder::TRecorder(platform::Platform& platform) : platform_(platform), sleeper_(platform.newSleeper()) {}

TRecorder::~TRecorder() { Stop(); }

void TRecorder::setOnStateChange(std::function<void(TRecorder&, uint8_t)> handler) {
    std::lock_guard lock(mutex_);
    onStateChange_ = std::move(handler);
}

void TRecorder::Notify(uint8_t newState) {
    stateChanged_.notify_all();
    std::lock_guard order(notifyMutex_);
    CallHandler(newState);
}

void TRecorder::CallHandler(uint8_t newState) {
    std::function<void(TRecorder&, uint8_t)> handler;
    {
        std::lock_guard lock(mutex_);
        handler = onStateChange_;
    }
    if (handler) handler(*this, newState);
}

void TRecorder::Record(bool append) {
    std::lock_guard life(lifecycleMutex_);
    // Held until the start is told: an end (Break) is told after it.
    std::unique_lock order(notifyMutex_);
    {
        std::lock_guard lock(mutex_);
        if (state_ != Idle) throw RecorderError("Recorder: NotReady to record.");
        const uint32_t now = platform_.clock().tickCount();
        if (!append) {
            events_.clear();
            baseTime_ = now;
        } else {
            current_.time = 0;
            if (!events_.empty()) current_ = events_.back();
            baseTime_ = now - current_.time;  // the new events continue the old timeline
        }
        // Recording before the hooks are in, so that no early event is lost;
        // put back below when they cannot be installed.
        state_ = Recording;
        ++generation_;
    }
    std::string error;
    if (!platform_.inputRecorder().startRecording([this](const EventRecord& e) { OnRecordedEvent(e); }, error)) {
        {
            std::lock_guard lock(mutex_);
            state_ = Idle;
        }
        stateChanged_.notify_all();
        throw RecorderError("JournalHook cannot be created: " + Utf8From1251(error));
    }
    stateChanged_.notify_all();
    CallHandler(Recording);
}

// Runs on the recording thread: copies the event and returns.
void TRecorder::OnRecordedEvent(const EventRecord& e) {
    {
        std::lock_guard lock(mutex_);
        if (state_ != Recording) return;
        current_ = e;
        current_.time = e.time - baseTime_;
        events_.push_back(current_);
        // Break ends the recording and is kept as its last event.
        if (!platform::IsKeyMessage(e.message) || platform::RecordedVirtualKey(e) != kBreakKey) return;
        state_ = Idle;
        ++generation_;
    }
    // Whoever moved the state from recording removes the hooks, once.
    platform_.inputRecorder().stopRecording();
    Notify(Idle);
}

void TRecorder::Play() {
    std::lock_guard life(lifecycleMutex_);
    JoinPlayer();  // a playback that ended on its own
    // Held until the start is told: an end (the last event, Break) is told after it.
    std::unique_lock order(notifyMutex_);
    uint64_t generation = 0;
    {
        std::lock_guard lock(mutex_);
        if (state_ != Idle) throw RecorderError("Recorder: Not ready to play.");
        if (events_.empty()) throw RecorderError("Recorder: Nothing to play");
        next_ = 0;
        current_ = events_.front();
        baseTime_ = platform_.clock().tickCount();
        state_ = Playing;
        generation = ++generation_;
    }
    auto putBack = [this] {
        {
            std::lock_guard lock(mutex_);
            state_ = Idle;
            ++generation_;
        }
        stateChanged_.notify_all();
    };
    // The user's Break ends a playback: the hooks watch for it meanwhile.
    std::string error;
    if (!platform_.inputRecorder().startRecording(
            [this, generation](const EventRecord& e) { OnPlaybackInput(e, generation); }, error)) {
        putBack();
        throw RecorderError("Playback hook cannot be created");
    }
    try {
        player_ = std::thread(&TRecorder::PlayLoop, this, generation);
    } catch (const std::system_error&) {
        putBack();
        platform_.inputRecorder().stopRecording();
        throw RecorderError("Playback hook cannot be created");
    }
    stateChanged_.notify_all();
    CallHandler(Playing);
}

// Runs on the recording thread while playing: the user's input, never the
// played events.
void TRecorder::OnPlaybackInput(const EventRecord& e, uint64_t generation) {
    if ((e.message == platform::kKeyDown || e.message == platform::kSysKeyDown) &&
        platform::RecordedVirtualKey(e) == kBreakKey)
        EndPlayback(generation);
}

void TRecorder::Stop() {
    std::lock_guard life(lifecycleMutex_);
    uint8_t was = Idle;
    {
        std::lock_guard lock(mutex_);
        was = state_;
        state_ = Idle;
        ++generation_;
    }
    if (was != Idle) platform_.inputRecorder().stopRecording();
    sleeper_->wake();
    if (was != Idle) Notify(Idle);
    JoinPlayer();
}

void TRecorder::JoinPlayer() {
    if (player_.joinable() && player_.get_id() != std::this_thread::get_id()) player_.join();
}

void TRecorder::EndPlayback(uint64_t generation) {
    {
        std::lock_guard lock(mutex_);
        if (state_ != Playing || generation_ != generation) return;
        state_ = Idle;
        ++generation_;
    }
    // Whoever moved the state from playing removes the hooks, once.
    platform_.inputRecorder().stopRecording();
    sleeper_->wake();
    Notify(Idle);
}

// The playback thread. The first event of a round goes at once; every later
// one at its offset from the moment the first went, truncated to tenths of a second
// and scaled by the speed.
void TRecorder::PlayLoop(uint64_t generation) {
    auto& clock = platform_.clock();
    for (;;) {
        EventRecord e;
        bool ended = false;
        uint64_t offset = 0;
        uint32_t base = 0;
        {
            std::lock_guard lock(mutex_);
            if (state_ != Playing || generation_ != generation) return;
            // The events may have been emptied meanwhile (Record from the menu).
            if (next_ >= events_.size()) {
                ended = true;
            } else {
                e = events_[next_];
                if (next_ > 0) offset = static_cast<uint64_t>(e.time / 100) * static_cast<uint64_t>(speed_);
                base = baseTime_;
                current_ = e;
            }
        }
        if (ended) {
            EndPlayback(generation);
            return;
        }
        for (;;) {
            const uint64_t elapsed = static_cast<uint32_t>(clock.tickCount() - base);
            if (elapsed >= offset) break;
            sleeper_->sleep(static_cast<uint32_t>(std::min<uint64_t>(offset - elapsed, kLongestPlayerSleepMs)));
            std::lock_guard lock(mutex_);
            if (state_ != Playing || generation_ != generation) return;
        }
        {
            // No event goes out once the playback has been stopped.
            std::lock_guard lock(mutex_);
            if (state_ != Playing || generation_ != generation) return;
        }
        if (!platform_.inputRecorder().inject(e)) {
            // The system cut the playback short (a secure desktop, a locked station).
            EndPlayback(generation);
            return;
        }
        {
            std::lock_guard lock(mutex_);
            if (state_ != Playing || generation_ != generation) return;
            // The round's time starts as its first event goes out: the hooks
            // and the thread take a while to start, and later events timed
            // from before that would come early against the first.
            if (next_ == 0) baseTime_ = clock.tickCount();
            if (++next_ < events_.size()) continue;
            if (repeats_ != kEndless) --repeats_;
            if (repeats_ == kEndless || repeats_ >= 1) {
                next_ = 0;
                baseTime_ = clock.tickCount();
                continue;
            }
        }
        EndPlayback(generation);
        return;
    }
}

void TRecorder::SetSpeed(int32_t percent) {
    if (percent <= 0) return;
    std::lock_guard lock(mutex_);
    speed_ = percent;
}

int32_t TRecorder::speed() const {
    std::lock_guard lock(mutex_);
    return speed_;
}

void TRecorder::SetRepeats(int32_t repeats) {
    std::lock_guard lock(mutex_);
    repeats_ = repeats;
}

uint8_t TRecorder::State() const {
    std::lock_guard lock(mutex_);
    return state_;
}

std::vector<EventRecord> TRecorder::Events() const {
    std::lock_guard lock(mutex_);
    return events_;
}

void TRecorder::ClearEvents() {
    std::lock_guard lock(mutex_);
    events_.clear();
}

bool TRecorder::WaitUntilNotPlaying(uint32_t milliseconds) {
    std::unique_lock lock(mutex_);
    return stateChanged_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return state_ != Playing; });
}

void TRecorder::SaveMacro(std::string_view path) {
    if (!platform_.files().write(path, MacroText(Events())))
        throw RecorderError("Macro file " + Shown(path) + " cannot be written");
}

void TRecorder::LoadMacro(std::string_view path) {
    Stop();
    bool tooLarge = false;
    const auto bytes = platform_.files().readAtMost(path, platform::kSmallFileLimit, tooLarge);
    if (!bytes && tooLarge)
        throw RecorderError("Macro file " + Shown(path) + ": the file is larger than 16 MB; the macro was not loaded");
    if (!bytes) throw RecorderError("Macro file " + Shown(path) + " cannot be read");
    auto parsed = ParseMacroText(*bytes);
    if (auto* bad = std::get_if<MacroLineError>(&parsed))
        throw RecorderError("Macro file " + Shown(path) + ", line " + std::to_string(bad->line) + ": " +
                            Utf8From1251(bad->problem) + "; the macro was not loaded");
    std::lock_guard lock(mutex_);
    events_ = std::move(std::get<std::vector<EventRecord>>(parsed));
}

}  // namespace tamrel
