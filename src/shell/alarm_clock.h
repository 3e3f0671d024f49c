#pragma once
// The alarm clock of the "Misc." page: while switched on, a timer asks at
// each tick whether the alarm fires. It fires in the set hour at the set
// minute and two, four, six and eight minutes later, and switches itself off
// nine minutes after the set minute. The minute sums are not wrapped at 60,
// so an alarm set late in an hour fires fewer times and stays on.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tamrel {

inline constexpr int kAlarmDelayMin = 500;
inline constexpr int kAlarmDelayMax = 30000;
inline constexpr int kAlarmDelayDefault = 1000;

// The interval between alarm signals from the delay field, clamped to
// 500 ... 30000 ms; a text that is not a number gives the default 1000.
int AlarmInterval(std::string_view delayText);

enum class AlarmTick { Wait, Fire, SwitchOff };

// What a tick at `now` does for an alarm set to `hour`:`minute`. The
// switching off also waits for the set hour, so an alarm set for another
// hour is not switched off by the clock passing the minute now.
AlarmTick AlarmAt(platform::LocalTime now, int hour, int minute);

// "hh:nn:ss", the caption of the switched-on button.
std::string AlarmCaption(platform::LocalTime now);

}  // namespace tamrel
