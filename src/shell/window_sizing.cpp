#include "shell/window_sizing.h"

#include <algorithm>

namespace tamrel {

WindowSize PageSizing::scriptPageSize() const {
    return {std::max(scriptSize_.width, kMinWindowSize.width), std::max(scriptSize_.height, kMinWindowSize.height)};
}

}  // namespace tamrel
