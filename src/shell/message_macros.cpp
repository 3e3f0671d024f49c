/*
 * Loads and saves the eleven message macros, each as one settings section, and types a macro into
 * the client window. Reading fills every field from its section, with defaults for missing keys.
 * Playing parses the pause text only then, types each non-empty line as posted character messages
 * under a Russian keyboard layout, and finally brings the client window to the front.
 */
#include "shell/message_macros.h"

#include <algorithm>

#include "client/client_messages.h"
#include "client/client_windows.h"
#include "text/int_conv.h"

namespace tamrel {

// Section numbers start at 1: index 0 gives "Makros_1".
std::string MacroSection(int index) { return "Makros_" + std::to_string(index + 1); }

MessageMacros ReadMessageMacros(const IniFile& ini) {
    MessageMacros macros;
    for (int i = 0; i < kMessageMacros; ++i) {
        MessageMacro& m = macros[static_cast<size_t>(i)];
        const std::string section = MacroSection(i);
        m.name = ini.readString(section, "Name", "");
        try {
            // An "Enter" value that does not read as a boolean throws SettingsValueError; the
            // macro then keeps the default of pressing Enter.
            m.enter = ini.readBool(section, "Enter", true);
        } catch (const SettingsValueError&) {
            m.enter = true;
        }
        // The pause is kept as text and parsed only when the macro plays.
        m.pause = ini.readString(section, "Pause", "800");
        for (int l = 0; l < kMacroLines; ++l)
            m.lines[static_cast<size_t>(l)] = ini.readString(section, "String_" + std::to_string(l + 1), "");
    }
    return macros;
}

void WriteMessageMacros(IniFile& ini, const MessageMacros& macros) {
    for (int i = 0; i < kMessageMacros; ++i) {
        const MessageMacro& m = macros[static_cast<size_t>(i)];
        const std::string section = MacroSection(i);
        ini.writeString(section, "Name", m.name);
        ini.writeBool(section, "Enter", m.enter);
        ini.writeString(section, "Pause", m.pause);
        for (int l = 0; l < kMacroLines; ++l)
            ini.writeString(section, "String_" + std::to_string(l + 1), m.lines[static_cast<size_t>(l)]);
    }
}

bool MessageMacroPlayer::play(const MessageMacro& macro) {
    platform::Windows& windows = platform_.windows();
    platform::Input& input = platform_.input();
    const platform::WindowHandle client = windows.findByClass(client::kClientWindowClass);
    if (!client) return false;
    // A pause that is not a number of milliseconds waits nothing.
    const int pause = std::max<int32_t>(0, TryStrToInt(macro.pause).value_or(0));
    for (const std::string& line : macro.lines) {
        if (line.empty()) continue;
        // The layout is changed only when it is not already Russian, and afterwards English is
        // activated rather than whatever layout was active before.
        const bool switched = input.keyboardLayoutName() != kRussianLayout;
        if (switched) input.activateKeyboardLayout(kRussianLayout);
        // Going through uint8_t keeps 1251 bytes above 127 from sign-extending into a negative
        // character code.
        for (char c : line) windows.postMessage(client, client::kCharMessage, static_cast<uint8_t>(c), 0);
        // Character 13 is carriage return, which the client takes as Enter.
        if (macro.enter) windows.postMessage(client, client::kCharMessage, 13, 0);
        if (switched) input.activateKeyboardLayout(kEnglishLayout);
        // The wait follows every typed line, the last one included; empty lines are skipped and do
        // not wait.
        if (pause > 0) wait_(pause);
    }
    windows.setForeground(client);
    return true;
}

}  // namespace tamrel
