#include "shell/ini_file.h"

#include "platform/small_files.h"
#include "text/ini_text.h"
#include "text/int_conv.h"
#include "text/text1251.h"

namespace tamrel {

IniFile IniFile::Parse(std::string_view text) {
    IniFile ini;
    Section* current = nullptr;
    ReadIni(text, IniRules::SettingsFile(), [&](const IniLine& line) {
        if (line.header) {
            current = &ini.sectionFor(line.section);
            return true;
        }
        // The first line of a key counts, as the standard in-memory file does.
        if (current->index.emplace(Lower1251(line.key), current->entries.size()).second)
            current->entries.push_back({std::string(line.key), std::string(line.value)});
        return true;
    });
    return ini;
}

IniFile IniFile::Load(platform::Files& files, std::string_view path) {
    bool tooLarge = false;
    auto bytes = files.readAtMost(path, platform::kSmallFileLimit, tooLarge);
    if (tooLarge)
        throw SettingsFileRefused("The settings file \"" + Utf8From1251(path) +
                                  "\" is larger than 16 MB; it is not read and not written.");
    if (!bytes) return IniFile{};
    const DecodedText decoded = DecodeTextFile(*bytes);
    if (!decoded.error.empty())
        throw SettingsFileRefused("The settings file \"" + Utf8From1251(path) + "\" cannot be read: " +
                                  decoded.error + "; it is not read and not written.");
    IniFile ini = Parse(decoded.text);
    ini.form_ = decoded.form;
    return ini;
}

const IniFile::Entry* IniFile::Section::find(std::string_view key) const {
    const auto it = index.find(Lower1251(key));
    return it == index.end() ? nullptr : &entries[it->second];
}

const IniFile::Section* IniFile::findSection(std::string_view name) const {
    const auto it = sectionIndex_.find(Lower1251(name));
    return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

IniFile::Section& IniFile::sectionFor(std::string_view name) {
    const auto [it, added] = sectionIndex_.emplace(Lower1251(name), sections_.size());
    if (added) sections_.push_back({std::string(name), {}, {}});
    return sections_[it->second];
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    if (const Section* s = findSection(section))
        if (const Entry* e = s->find(key)) return e->text;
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
    const auto [it, added] = s.index.emplace(Lower1251(key), s.entries.size());
    if (added) s.entries.push_back({std::string(key), std::string(text)});
    else s.entries[it->second].text = std::string(text);
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int32_t number) {
    writeString(section, key, std::to_string(number));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool on) {
    writeString(section, key, on ? "1" : "0");
}

void IniFile::deleteKey(std::string_view section, std::string_view key) {
    const auto place = sectionIndex_.find(Lower1251(section));
    if (place == sectionIndex_.end()) return;
    Section& s = sections_[place->second];
    const auto it = s.index.find(Lower1251(key));
    if (it == s.index.end()) return;
    s.entries.erase(s.entries.begin() + static_cast<std::ptrdiff_t>(it->second));
    // The places after it moved down by one.
    s.index.clear();
    for (size_t i = 0; i < s.entries.size(); ++i) s.index.emplace(Lower1251(s.entries[i].key), i);
    modified_ = true;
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
    if (!files.write(path, EncodeTextFile(text(), form_))) return false;
    modified_ = false;
    return true;
}

}  // namespace tamrel
