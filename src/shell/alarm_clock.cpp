#include "shell/alarm_clock.h"

#include <algorithm>
#include <cstdio>

#include "text/int_conv.h"

namespace tamrel {

int AlarmInterval(std::string_view delayText) {
    const std::optional<int32_t> value = TryStrToInt(delayText);
    if (!value) return kAlarmDelayDefault;
    return std::clamp<int32_t>(*value, kAlarmDelayMin, kAlarmDelayMax);
}

AlarmTick AlarmAt(platform::LocalTime now, int hour, int minute) {
    if (now.hour != hour) return AlarmTick::Wait;
    for (int step = 0; step <= 8; step += 2)
        if (now.minute == minute + step) return AlarmTick::Fire;
    if (now.minute == minute + 9) return AlarmTick::SwitchOff;
    return AlarmTick::Wait;
}

std::string AlarmCaption(platform::LocalTime now) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    return buffer;
}

}  // namespace tamrel
