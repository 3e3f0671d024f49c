#pragma once
// The settings file in memory: sections of "key=value" lines, names matched
// without regard to case. The whole file is read when the object is made;
// writes change only the memory copy and set `modified()`; save() writes the
// file back only when something was written, replacing it as a whole, in
// the form it was read in (1251, or UTF-8 or UTF-16 with a byte-order mark).
// The lines are read by the one INI reader (text/ini_text.h) under the
// settings file's rules.
#include <optional>
#include <unordered_map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "text/text_form.h"

namespace tamrel {

// A settings file that is not read, and so never written over: larger than
// a settings file can be, or text that cannot be read without losing part
// of it (see text/text_form.h). The message names the file and the reason.
struct SettingsFileRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The first refusal there was; the callers that catch it catch every one.
using SettingsFileTooLarge = SettingsFileRefused;

// A value that does not read as its type: a non-numeric integer, a boolean
// whose first character is not a digit.
struct SettingsValueError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class IniFile {
public:
    IniFile() = default;
    // Parses 1251 file text; any line that is neither a section header nor
    // holds an equals sign is kept out of the model.
    static IniFile Parse(std::string_view text);
    // Reads the file; a missing or unreadable file gives an empty model. A
    // file larger than a settings file can be (platform::kSmallFileLimit),
    // and one whose text cannot be read whole, throw SettingsFileRefused, so
    // nothing is written over it.
    static IniFile Load(platform::Files& files, std::string_view path);

    // The form the file was read in, and will be written in.
    const TextForm& form() const { return form_; }

    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    bool valueExists(std::string_view section, std::string_view key) const {
        return value(section, key).has_value();
    }
    std::string readString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // Strict: a present value that is not an integer throws.
    int32_t readInteger(std::string_view section, std::string_view key, int32_t fallback) const;
    // "1"/"0" as stored; the first character alone decides; a value that does
    // not begin with a digit (also an empty one) throws.
    bool readBool(std::string_view section, std::string_view key, bool fallback) const;

    void writeString(std::string_view section, std::string_view key, std::string_view text);
    void writeInteger(std::string_view section, std::string_view key, int32_t number);
    void writeBool(std::string_view section, std::string_view key, bool on);
    void deleteKey(std::string_view section, std::string_view key);

    // Every section with its keys, in file order.
    std::vector<std::pair<std::string, std::vector<std::string>>> sectionsAndKeys() const;

    bool modified() const { return modified_; }
    // The file's text (1251): sections in their order, CR LF line ends.
    std::string text() const;
    // Writes the file when modified; true when nothing had to be written or
    // the write succeeded. The old file stays when writing fails.
    bool save(platform::Files& files, std::string_view path);

private:
    struct Entry {
        std::string key;
        std::string text;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        // Lowered key -> place in `entries`: a file of many keys reads in
        // linear time.
        std::unordered_map<std::string, size_t> index;
        const Entry* find(std::string_view key) const;
    };
    const Section* findSection(std::string_view name) const;
    Section& sectionFor(std::string_view name);

    std::vector<Section> sections_;
    std::unordered_map<std::string, size_t> sectionIndex_;  // lowered name -> place
    TextForm form_;
    bool modified_ = false;
};

}  // namespace tamrel
