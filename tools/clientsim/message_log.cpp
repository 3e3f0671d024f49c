/*
 * Turns what the simulated client receives into text lines, naming each message from a fixed table
 * and passing other text through unchanged. The constructor decides once whether a file exists:
 * both writers check `file_` and do nothing without one, so a run with no log costs nothing beyond
 * the check. Names are looked up per message, falling back to the decimal number.
 */
#include "message_log.h"

#include <windows.h>

#include <cinttypes>

namespace clientsim {
namespace {

struct Named {
    uint32_t msg;
    const char* name;
};

// The lookup scans this table from the start, so its order does not matter, but a repeated number
// would only ever show its first name. For example 0x0201 logs as WM_LBUTTONDOWN, while 32769 is
// not listed and logs as "32769".
constexpr Named kNames[] = {
    {0x0001, "WM_CREATE"}, {0x0002, "WM_DESTROY"}, {0x0003, "WM_MOVE"}, {0x0005, "WM_SIZE"},
    {0x0006, "WM_ACTIVATE"}, {0x0007, "WM_SETFOCUS"}, {0x0008, "WM_KILLFOCUS"}, {0x000C, "WM_SETTEXT"},
    {0x000D, "WM_GETTEXT"}, {0x000E, "WM_GETTEXTLENGTH"}, {0x000F, "WM_PAINT"}, {0x0010, "WM_CLOSE"},
    {0x0012, "WM_QUIT"}, {0x0014, "WM_ERASEBKGND"}, {0x0018, "WM_SHOWWINDOW"}, {0x001C, "WM_ACTIVATEAPP"},
    {0x0020, "WM_SETCURSOR"}, {0x0021, "WM_MOUSEACTIVATE"}, {0x0024, "WM_GETMINMAXINFO"},
    {0x0046, "WM_WINDOWPOSCHANGING"}, {0x0047, "WM_WINDOWPOSCHANGED"}, {0x007F, "WM_GETICON"},
    {0x0081, "WM_NCCREATE"}, {0x0082, "WM_NCDESTROY"}, {0x0083, "WM_NCCALCSIZE"}, {0x0084, "WM_NCHITTEST"},
    {0x0085, "WM_NCPAINT"}, {0x0086, "WM_NCACTIVATE"}, {0x00A0, "WM_NCMOUSEMOVE"}, {0x0100, "WM_KEYDOWN"},
    {0x0101, "WM_KEYUP"}, {0x0102, "WM_CHAR"}, {0x0104, "WM_SYSKEYDOWN"}, {0x0105, "WM_SYSKEYUP"},
    {0x0106, "WM_SYSCHAR"}, {0x0112, "WM_SYSCOMMAND"}, {0x0200, "WM_MOUSEMOVE"}, {0x0201, "WM_LBUTTONDOWN"},
    {0x0202, "WM_LBUTTONUP"}, {0x0203, "WM_LBUTTONDBLCLK"}, {0x0204, "WM_RBUTTONDOWN"}, {0x0205, "WM_RBUTTONUP"},
    {0x0206, "WM_RBUTTONDBLCLK"}, {0x0281, "WM_IME_SETCONTEXT"}, {0x0282, "WM_IME_NOTIFY"},
    {0x02A3, "WM_MOUSELEAVE"}, {0x0215, "WM_CAPTURECHANGED"}, {0x031F, "WM_DWMNCRENDERINGCHANGED"},
};

}  // namespace

std::string MessageName(uint32_t msg) {
    for (const Named& n : kNames)
        if (n.msg == msg) return n.name;
    return std::to_string(msg);
}

MessageLog::MessageLog(const std::wstring& path, bool append) {
    // "wb" empties an existing file and "ab" adds to it. If _wfopen fails, `file_` stays null, so
    // later writes are skipped silently.
    if (!path.empty()) file_ = _wfopen(path.c_str(), append ? L"ab" : L"wb");
}

MessageLog::~MessageLog() {
    if (file_) std::fclose(file_);
}

// On a 64-bit build the casts keep only the low 32 bits, so an lParam of -1 logs as 0xffffffff.
void MessageLog::message(uint32_t msg, uintptr_t wParam, intptr_t lParam) {
    if (!file_) return;
    // The parameters are 32-bit values to a client, as they are logged; the
    // time of arrival (the system's millisecond tick) comes last.
    std::fprintf(file_, "msg %s 0x%" PRIx32 " 0x%" PRIx32 " t=%" PRIu64 "\n", MessageName(msg).c_str(),
                 static_cast<uint32_t>(wParam), static_cast<uint32_t>(lParam),
                 static_cast<uint64_t>(GetTickCount64()));
    std::fflush(file_);
}

void MessageLog::line(const std::string& text) {
    if (!file_) return;
    std::fprintf(file_, "%s\n", text.c_str());
    std::fflush(file_);
}

}  // namespace clientsim
