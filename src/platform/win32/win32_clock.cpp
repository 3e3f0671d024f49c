// Clock and Sleeper.
//
// A sleep waits on a high-resolution waitable timer together with the wake
// event, so it lasts the asked milliseconds rather than whole ticks of the
// system timer (15.6 ms by default), costs no processor time and ends at once
// on wake().
#include <windows.h>

#include "platform/win32/win32_parts.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace tamrel::platform::win32 {
namespace {

class Win32Clock final : public Clock {
public:
    Win32Clock() { QueryPerformanceFrequency(&frequency_); }

    // Milliseconds since start-up from the performance counter: GetTickCount
    // moves in steps of the system timer (15.6 ms by default), which would
    // make every wait end up to a step late.
    uint32_t tickCount() override {
        LARGE_INTEGER now;
        if (frequency_.QuadPart <= 0 || !QueryPerformanceCounter(&now)) return GetTickCount();
        const uint64_t count = static_cast<uint64_t>(now.QuadPart);
        const uint64_t f = static_cast<uint64_t>(frequency_.QuadPart);
        return static_cast<uint32_t>(count / f * 1000 + count % f * 1000 / f);
    }

    LocalTime localTime() override {
        SYSTEMTIME t;
        GetLocalTime(&t);
        return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
    }

private:
    LARGE_INTEGER frequency_{};
};

class TimerSleeper final : public Sleeper {
public:
    TimerSleeper() {
        wake_ = CreateEventW(nullptr, FALSE, FALSE, nullptr);  // auto-reset: a sleep consumes a pending wake
        timer_ = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
        if (!timer_) {
            // Before Windows 10 1803 the flag is refused: a plain timer, with
            // the system tick made as fine as it goes while this sleeper lives.
            timer_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
            periodRaised_ = timeBeginPeriod(1) == TIMERR_NOERROR;
        }
    }

    ~TimerSleeper() override {
        if (timer_) CloseHandle(timer_);
        if (wake_) CloseHandle(wake_);
        if (periodRaised_) timeEndPeriod(1);
    }

    TimerSleeper(const TimerSleeper&) = delete;
    TimerSleeper& operator=(const TimerSleeper&) = delete;

    // One thread sleeps on a sleeper at a time; any thread may wake it.
    bool sleep(uint32_t milliseconds) override {
        if (milliseconds == 0 || !timer_) return WaitForSingleObject(wake_, milliseconds) == WAIT_OBJECT_0;
        LARGE_INTEGER due;
        due.QuadPart = -static_cast<LONGLONG>(milliseconds) * 10000;  // negative: relative, in 100 ns units
        if (!SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE))
            return WaitForSingleObject(wake_, milliseconds) == WAIT_OBJECT_0;
        const HANDLE handles[2] = {wake_, timer_};  // the wake first, so it wins when both are signalled
        if (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0) {
            CancelWaitableTimer(timer_);
            return true;
        }
        return false;
    }

    void wake() override { SetEvent(wake_); }

private:
    HANDLE wake_ = nullptr;
    HANDLE timer_ = nullptr;
    bool periodRaised_ = false;
};

}  // namespace

std::unique_ptr<Clock> NewClock() { return std::make_unique<Win32Clock>(); }
std::unique_ptr<Sleeper> NewSleeper() { return std::make_unique<TimerSleeper>(); }

}  // namespace tamrel::platform::win32
