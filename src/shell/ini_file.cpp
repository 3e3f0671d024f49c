#include "shell/ini_file.h"

#include "platform/small_files.h"
#include "text/int_conv.h"
#include "text/text1251.h"

namespace tamrel {
namespace {

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && Lower1251(a) == Lower1251(b);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

IniFile IniFile::Parse(std::string_view text) {
    IniFile ini;
    Section* current = nullptr;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';') continue;
        if (line.front() == '[' && line.back() == ']') {
            current = &ini.sectionFor(Trim(line.substr(1, line.size() - 2)));
            continue;
        }
        const size_t eq = line.find('=');
        if (!current || eq == std::string_view::npos) continue;
        const std::string_view key = Trim(line.substr(0, eq));
        if (key.empty()) continue;
        // The first line of a key counts, as the standard in-memory file does.
        bool seen = false;
        for (const Entry& e : current->entries) seen = seen || SameName(e.key, key);
        if (!seen) current->entries.push_back({std::string(key), std::string(line.substr(eq + 1))});
    }
    return ini;
}

IniFile IniFile::Load(platform::Files& files, std::string_view path) {
    bool tooLarge = false;
    auto bytes = files.readAtMost(path, platform::kSmallFileLimit, tooLarge);
    if (tooLarge)
        throw SettingsFileTooLarge("The settings file \"" + Utf8From1251(path) +
                                   "\" is larger than 16 MB; it is not read and not written.");
    return bytes ? Parse(*bytes) : IniFile{};
}

const IniFile::Section* IniFile::findSection(std::string_view name) const {
    for (const Section& s : sections_)
        if (SameName(s.name, name)) return &s;
    return nullptr;
}

IniFile::Section& IniFile::sectionFor(std::string_view name) {
    for (Section& s : sections_)
        if (SameName(s.name, name)) return s;
    sections_.push_back({std::string(name), {}});
    return sections_.back();
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    if (const Section* s = findSection(section))
        for (const Entry& e : s->entries)
            if (SameName(e.key, key)) return e.text;
    return std::nullopt;
}

std::vector<std::pair<std::string, std::vector<std::string>>> IniFile::sectionsAndKeys() const {
    std::vector<std::pair<std::string, std::vector<std::string>>> out;
    for (const Section& s : sections_) {
        out.push_back({s.name, {}});
        for (const Entry& e : s.entries) out.back().second.push_back(e.key);
    }
    return out;
}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view fallback) const {
    auto v = value(section, key);
    return v ? *v : std::string(fallback);
}

int32_t IniFile::readInteger(std::string_view section, std::string_view key, int32_t fallback) const {
    auto v = value(section, key);
    if (!v) return fallback;
    auto n = TryStrToInt(*v);
    if (!n) throw SettingsValueError("'" + *v + "' is not a valid integer value (" + std::string(key) + ")");
    return *n;
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool fallback) const {
    auto v = value(section, key);
    if (!v) return fallback;
    if (v->empty() || (*v)[0] < '0' || (*v)[0] > '9')
        throw SettingsValueError("'" + *v + "' is not a valid boolean value (" + std::string(key) + ")");
    return (*v)[0] != '0';
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view text) {
    modified_ = true;
    Section& s = sectionFor(section);
    for (Entry& e : s.entries)
        if (SameName(e.key, key)) {
            e.text = std::string(text);
            return;
        }
    s.entries.push_back({std::string(key), std::string(text)});
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int32_t number) {
    writeString(section, key, std::to_string(number));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool on) {
    writeString(section, key, on ? "1" : "0");
}

void IniFile::deleteKey(std::string_view section, std::string_view key) {
    for (Section& s : sections_) {
        if (!SameName(s.name, section)) continue;
        for (auto it = s.entries.begin(); it != s.entries.end(); ++it)
            if (SameName(it->key, key)) {
                s.entries.erase(it);
                modified_ = true;
                return;
            }
    }
}

std::string IniFile::text() const {
    std::string out;
    for (const Section& s : sections_) {
        out += "[" + s.name + "]\r\n";
        for (const Entry& e : s.entries) out += e.key + "=" + e.text + "\r\n";
        out += "\r\n";
    }
    return out;
}

bool IniFile::save(platform::Files& files, std::string_view path) {
    if (!modified_) return true;
    if (!files.write(path, text())) return false;
    modified_ = false;
    return true;
}

}  // namespace tamrel
