#pragma once
// Message windows of the real desktop: message-only windows of the calling
// thread, served by its message loop, with a system timer each.
#include <memory>

#include "platform/message_windows.h"

namespace tamrel::platform::win32 {

std::unique_ptr<MessageWindows> NewMessageWindows();

}  // namespace tamrel::platform::win32
