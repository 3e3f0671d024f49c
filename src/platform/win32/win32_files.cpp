// Files: paths are 1251 text, opened through the wide API.
#include <windows.h>

#include <atomic>

#include "platform/win32/win32_parts.h"

namespace tamrel::platform::win32 {
namespace {

class Win32Files final : public Files {
public:
    std::optional<std::string> read(std::string_view path) override {
        const HANDLE file = CreateFileW(WideFrom1251(path).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return std::nullopt;
        std::string bytes;
        LARGE_INTEGER size;
        if (GetFileSizeEx(file, &size) && size.QuadPart > 0) bytes.reserve(static_cast<size_t>(size.QuadPart));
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
            bytes.append(chunk, got);
        }
        CloseHandle(file);
        return bytes;
    }

    // The bytes go to a new file beside the target, which then replaces the
    // target in one rename; any failure removes the new file and leaves the
    // target as it was.
    bool write(std::string_view path, std::string_view bytes) override {
        const std::wstring target = WideFrom1251(path);
        if (target.empty()) return false;
        // Windows refuses to rename over a read-only file; Wine would do it.
        const DWORD attributes = GetFileAttributesW(target.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES &&
            (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
            return false;
        const std::wstring temp = target + L".~" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(++tempCounter_) + L".tmp";
        const HANDLE file =
            CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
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
        bool renamed = ok && MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
        for (int attempt = 0; ok && !renamed && attempt < 50; ++attempt) {
            const DWORD error = GetLastError();
            if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION) break;
            Sleep(2);
            renamed = MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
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

private:
    std::atomic<unsigned> tempCounter_{0};
};

}  // namespace

std::unique_ptr<Files> NewFiles() { return std::make_unique<Win32Files>(); }

}  // namespace tamrel::platform::win32
