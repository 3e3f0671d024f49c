// Built by the compiler alone, twice: as it is, a typed settings key of the
// table compiles; with one of the TAMREL_WRONG_* macros defined, a key the
// table lacks or a key read in the wrong type must not.
#include "shell/settings_keys.h"

namespace tamrel {

constexpr Setting<bool> kRight{"Tamrel", "MinToTray"};
static_assert(kRight.key() == "MinToTray");

#ifdef TAMREL_WRONG_KEY
constexpr Setting<bool> kMisspelt{"Tamrel", "MinToTrey"};
#endif
#ifdef TAMREL_WRONG_SECTION
constexpr Setting<bool> kElsewhere{"Script", "MinToTray"};
#endif
#ifdef TAMREL_WRONG_TYPE
constexpr Setting<int32_t> kAsNumber{"Tamrel", "MinToTray"};
#endif

}  // namespace tamrel
