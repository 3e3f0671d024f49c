#pragma once
// The settings file in memory: sections of "key=value" lines, names matched
// without regard to case. The whole file is read when the object is made;
// writes change only the memory copy and set `modified()`; save() writes the
// file back only when something was written, replacing it as a whole.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace tamrel {

// A value that does not read as its type: a non-numeric integer, a boolean
// whose first character is not a digit.
struct SettingsValueError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SettingsFileTooLarge : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class IniFile {
public:
    IniFile() = default;
    // Parses file text; any line that is neither a section header nor holds
    // an equals sign is kept out of the model.
    static IniFile Parse(std::string_view text);
    // Reads the file; a missing or unreadable file gives an empty model. A
    // file larger than a settings file can be (platform::kSmallFileLimit)
    // throws SettingsFileTooLarge, so nothing is written over it.
    static IniFile Load(platform::Files& files, std::string_view path);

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
    // The file's text: sections in their order, CR LF line ends.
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
    };
    const Section* findSection(std::string_view name) const;
    Section& sectionFor(std::string_view name);

    std::vector<Section> sections_;
    bool modified_ = false;
};

}  // namespace tamrel
