#include "client/macro_file.h"

#include <optional>

#include "client/message_names.h"
#include "text/int_conv.h"
#include "text/line_parsing.h"

namespace tamrel {
namespace {

constexpr size_t kFieldCount = 5;

// A field as a 32-bit value: signed numbers keep their two's complement, so
// a point left of the primary screen reads back as it was written.
std::optional<uint32_t> FieldNumber(std::string_view field) {
    const auto value = TryStrToInt64(field);
    if (!value || *value < INT32_MIN || *value > UINT32_MAX) return std::nullopt;
    return static_cast<uint32_t>(*value);
}

}  // namespace

std::string MacroText(const std::vector<EventRecord>& events) {
    std::string out;
    for (const EventRecord& e : events) {
        if (auto name = NameOfMessage(e.message))
            out += *name;
        else
            out += std::to_string(e.message);
        for (uint32_t field : {e.paramL, e.paramH, e.time, e.window}) {
            out += ' ';
            out += std::to_string(field);
        }
        out += "\r\n";
    }
    return out;
}

std::variant<std::vector<EventRecord>, MacroLineError> ParseMacroText(std::string_view text) {
    std::vector<EventRecord> events;
    const std::vector<std::string> lines = SplitScriptText(text);
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string_view line = lines[n];
        // A blank line (an editor's last line end, say) holds no event.
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        // Four blanks part the five fields; the last takes the rest.
        std::string_view fields[kFieldCount];
        size_t from = 0, count = 0;
        for (; count + 1 < kFieldCount; ++count) {
            const size_t blank = line.find(' ', from);
            if (blank == std::string_view::npos) break;
            fields[count] = line.substr(from, blank - from);
            from = blank + 1;
        }
        if (count + 1 < kFieldCount) return MacroLineError{n + 1, "fewer than five fields"};
        fields[count] = line.substr(from);

        EventRecord e;
        auto message = MessageOfName(fields[0]);
        if (!message) message = FieldNumber(fields[0]);
        if (!message)
            return MacroLineError{n + 1, "\"" + std::string(fields[0]) + "\" is neither a message name nor a number"};
        e.message = *message;
        uint32_t* numbers[] = {&e.paramL, &e.paramH, &e.time, &e.window};
        for (size_t f = 1; f < kFieldCount; ++f) {
            const auto value = FieldNumber(fields[f]);
            if (!value) return MacroLineError{n + 1, "\"" + std::string(fields[f]) + "\" is not a number"};
            // A time is an offset from the start: a negative one would wait
            // for weeks as its unsigned twin.
            if (numbers[f - 1] == &e.time && TryStrToInt64(fields[f]).value_or(0) < 0)
                return MacroLineError{n + 1, "the time \"" + std::string(fields[f]) +
                                                 "\" is not a number of milliseconds from 0 to 4294967295"};
            *numbers[f - 1] = *value;
        }
        events.push_back(e);
    }
    return events;
}

}  // namespace tamrel
