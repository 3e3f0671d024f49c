// Registry values under the current user's root, and global atoms.
#include <windows.h>

#include "platform/win32/win32_parts.h"

namespace tamrel::platform::win32 {
namespace {

class Win32Registry final : public Registry {
public:
    std::optional<std::string> readString(std::string_view key, std::string_view name) override {
        return Read(HKEY_CURRENT_USER, key, name, KEY_QUERY_VALUE);
    }

    // The 32-bit view: a 32-bit client's installer writes there.
    std::optional<std::string> readMachineString(std::string_view key, std::string_view name) override {
        return Read(HKEY_LOCAL_MACHINE, key, name, KEY_QUERY_VALUE | KEY_WOW64_32KEY);
    }

    bool writeString(std::string_view key, std::string_view name, std::string_view value) override {
        HKEY opened;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, WideFrom1251(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_SET_VALUE, nullptr, &opened, nullptr) != ERROR_SUCCESS)
            return false;
        const std::wstring text = WideFrom1251(value);
        const LONG result =
            RegSetValueExW(opened, WideFrom1251(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                           static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(opened);
        return result == ERROR_SUCCESS;
    }

private:
    // REG_SZ (or REG_EXPAND_SZ, unexpanded); other types read as missing.
    static std::optional<std::string> Read(HKEY root, std::string_view key, std::string_view name, REGSAM access) {
        HKEY opened;
        if (RegOpenKeyExW(root, WideFrom1251(key).c_str(), 0, access, &opened) != ERROR_SUCCESS)
            return std::nullopt;
        const std::wstring valueName = WideFrom1251(name);
        DWORD type = 0, bytes = 0;
        LONG result = RegQueryValueExW(opened, valueName.c_str(), nullptr, &type, nullptr, &bytes);
        std::wstring text;
        while (result == ERROR_SUCCESS || result == ERROR_MORE_DATA) {
            text.assign(bytes / sizeof(wchar_t) + 1, L'\0');
            DWORD got = bytes;
            result = RegQueryValueExW(opened, valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()),
                                      &got);
            if (result == ERROR_SUCCESS) {
                text.resize(got / sizeof(wchar_t));
                break;
            }
            bytes = got;  // the value grew in between: again with its new size
        }
        RegCloseKey(opened);
        if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return std::nullopt;
        while (!text.empty() && text.back() == L'\0') text.pop_back();
        return Cp1251FromWide(text);
    }
};

class Win32Atoms final : public Atoms {
public:
    uint16_t addGlobal(std::string_view text) override { return GlobalAddAtomW(WideFrom1251(text).c_str()); }

    void deleteGlobal(uint16_t atom) override { GlobalDeleteAtom(atom); }

    std::string globalName(uint16_t atom) override {
        wchar_t name[256];  // atom names are at most 255 characters
        const UINT n = GlobalGetAtomNameW(atom, name, 256);
        return Cp1251FromWide({name, n});
    }
};

}  // namespace

std::unique_ptr<Registry> NewRegistry() { return std::make_unique<Win32Registry>(); }
std::unique_ptr<Atoms> NewAtoms() { return std::make_unique<Win32Atoms>(); }

}  // namespace tamrel::platform::win32
