// Files: paths are 1251 text, opened through the wide API.
#include <windows.h>

#include <optional>
#include <string>

#include "platform/device_names.h"
#include "platform/temp_names.h"
#include "platform/win32/win32_parts.h"

namespace tamrel::platform::win32 {
namespace {

// The file a write replaces: the named one, or for a link the file it ends
// at. No value when the path exists and is no regular writable file (a
// folder, a device, a pipe, a read-only file) or cannot be looked at.
std::optional<std::wstring> WritableTarget(const std::wstring& named) {
    const HANDLE h = CreateFileW(named.c_str(), FILE_READ_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) return named;  // a new file
        return std::nullopt;
    }
    bool regular = GetFileType(h) == FILE_TYPE_DISK;
    BY_HANDLE_FILE_INFORMATION info;
    regular = regular && GetFileInformationByHandle(h, &info) &&
              !(info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY));
    std::wstring final;
    if (regular) {
        final.resize(MAX_PATH);
        for (;;) {
            const DWORD n = GetFinalPathNameByHandleW(h, final.data(), static_cast<DWORD>(final.size()),
                                                      FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
            if (n == 0) {
                final = named;  // no final name to be had: the path as named
                break;
            }
            if (n < final.size()) {
                final.resize(n);
                break;
            }
            final.resize(n);  // n is the size needed, with the terminating zero
        }
    }
    const bool closed = CloseHandle(h) != 0;
    if (!regular || !closed) return std::nullopt;
    return final;
}

// Removes what earlier writes of the target left when they were killed
// half-way: this program's temporary files of that target (by their name),
// old enough that no writer is still busy with them.
void RemoveStaleTemps(const std::wstring& target) {
    const size_t slash = target.find_last_of(L"\\/");
    const std::wstring folder = slash == std::wstring::npos ? std::wstring() : target.substr(0, slash + 1);
    const std::string name = Cp1251FromWide(slash == std::wstring::npos ? target : target.substr(slash + 1));
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW((target + L".~tamrel-*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& t) {
        return (static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    constexpr uint64_t kTicksPerSecond = 10000000;  // FILETIME counts 100 ns
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        if (!IsOwnTempName(name, Cp1251FromWide(found.cFileName))) continue;
        if (ticks(now) - ticks(found.ftLastWriteTime) < kStaleTempSeconds * kTicksPerSecond) continue;
        DeleteFileW((folder + found.cFileName).c_str());  // one that cannot go now goes next time
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

class Win32Files final : public Files {
public:
    std::optional<std::string> read(std::string_view path) override {
        bool tooLarge = false;
        return readAtMost(path, UINT64_MAX, tooLarge);
    }

    std::optional<std::string> readAtMost(std::string_view path, uint64_t limit, bool& tooLarge) override {
        tooLarge = false;
        const HANDLE file = CreateFileW(WideFrom1251(path).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return std::nullopt;
        std::string bytes;
        LARGE_INTEGER size;
        if (GetFileSizeEx(file, &size) && size.QuadPart > 0) {
            if (static_cast<uint64_t>(size.QuadPart) > limit) {
                CloseHandle(file);
                tooLarge = true;
                return std::nullopt;
            }
            bytes.reserve(static_cast<size_t>(size.QuadPart));
        }
        // Read to the end rather than to the size seen at the start: the file
        // may change while it is read.
        char chunk[64 * 1024];
        for (;;) {
            DWORD got = 0;
            if (!ReadFile(file, chunk, sizeof chunk, &got, nullptr)) {
                CloseHandle(file);
                return std::nullopt;
            }
            if (got == 0) break;
            if (bytes.size() + got > limit) {
                CloseHandle(file);
                tooLarge = true;
                return std::nullopt;
            }
            bytes.append(chunk, got);
        }
        CloseHandle(file);
        return bytes;
    }

    // The bytes go to a new file beside the file the path names (a link
    // followed), which then replaces it in one rename; any failure removes
    // the new file and leaves the target as it was.
    bool write(std::string_view path, std::string_view bytes) override {
        switch (WindowsDeviceName(path)) {
            case DeviceName::Discard: return true;
            case DeviceName::Refused: return false;
            case DeviceName::None: break;
        }
        const std::wstring named = WideFrom1251(path);
        if (named.empty()) return false;
        const auto target = WritableTarget(named);
        if (!target) return false;
        RemoveStaleTemps(*target);
        // A name that is taken is drawn again.
        std::wstring temp;
        HANDLE file = INVALID_HANDLE_VALUE;
        for (int attempt = 0; attempt < kTempNameAttempts && file == INVALID_HANDLE_VALUE; ++attempt) {
            temp = *target + WideFrom1251(TempNameSuffix(FreshTempToken()));
            file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) return false;
        }
        if (file == INVALID_HANDLE_VALUE) return false;
        bool ok = true;
        while (ok && !bytes.empty()) {
            const DWORD part = bytes.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(bytes.size());
            DWORD written = 0;
            ok = WriteFile(file, bytes.data(), part, &written, nullptr) && written == part;
            bytes.remove_prefix(written);
        }
        ok = CloseHandle(file) && ok;
        // Another program (or another writer's rename) may hold the target
        // open for a moment; such a refusal passes, so the rename of a whole
        // new file is tried again briefly.
        bool renamed = ok && MoveFileExW(temp.c_str(), target->c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
        for (int attempt = 0; ok && !renamed && attempt < 50; ++attempt) {
            const DWORD error = GetLastError();
            if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) break;
            Sleep(2);
            renamed = MoveFileExW(temp.c_str(), target->c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
        }
        ok = ok && renamed;
        if (!ok) DeleteFileW(temp.c_str());
        return ok;
    }

    bool exists(std::string_view path) override {
        return GetFileAttributesW(WideFrom1251(path).c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    std::string programFolder() override {
        std::wstring name(MAX_PATH, L'\0');
        for (;;) {
            const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
            if (n == 0) return {};
            if (n < name.size()) {
                name.resize(n);
                break;
            }
            name.resize(name.size() * 2);  // truncated: try a larger buffer
        }
        const size_t slash = name.find_last_of(L"\\/");
        return Cp1251FromWide(slash == std::wstring::npos ? std::wstring_view() : std::wstring_view(name).substr(0, slash));
    }

    char separator() override { return '\\'; }
};

}  // namespace

std::unique_ptr<Files> NewFiles() { return std::make_unique<Win32Files>(); }

}  // namespace tamrel::platform::win32
