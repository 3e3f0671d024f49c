// tamrel_e2e_window: the program the process tests launch. A GUI program (so
// that waiting for its input idle means something) that shows one window of
// the class and caption on its command line until it is closed or terminated.
#include <string_view>

#include "platform/win32/testing/test_desktop.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    return tamrel::platform::win32::e2e::RunChildWindow(argv[1], argv[2]);
}
