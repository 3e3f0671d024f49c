/*
 * Links to an assistant program through window messages, on top of the caption-based TUO. The
 * constructor creates a notify window and a command window and polls CheckAssist on a timer.
 * CheckAssist finds the assistant's top-level window, registers the notify window with it, and
 * registers every kept command, so a typed command arrives at the command window under its own
 * message number. Notifications become event callbacks, and the Read methods ask the assistant
 * while the link is active and fall back to the caption otherwise. Command names, shard names and
 * parameters travel as global atoms, each deleted by whoever receives it.
 */
#include "client/tuoassist.h"

#include <algorithm>

#include "client/assist_messages.h"
#include "text/text1251.h"

namespace tamrel::client {
namespace {

constexpr size_t kNameLimit = 128;       // caption and shard name read through UOAssist
constexpr size_t kParameterLimit = 256;  // parameter text of a typed command

// Keeps the low 32 bits as a signed value, so 0xFFFFFFFF gives -1.
int32_t Int32(uintptr_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }
// For example, 0x1234 gives 0x34.
uint8_t LowByte(uintptr_t value) { return static_cast<uint8_t>(value & 0xFF); }

// A message parameter that can name a global atom; 0 when it cannot.
uint16_t AtomOf(uintptr_t value) { return value <= 0xFFFF ? static_cast<uint16_t>(value) : 0; }

template <typename Event, typename... Args>
void Fire(const Event& event, Args&&... args) {
    // An event left unset is skipped.
    if (event) event(std::forward<Args>(args)...);
}

}  // namespace

std::string CharNameBetweenDashAndParen(std::string_view caption) {
    // Example: "X - Bob (Shard)" gives "Bob"; with no " (" the rest of the caption is the name,
    // and with no " - " the name is empty.
    const size_t dash = caption.find(" - ");
    if (dash == std::string_view::npos) return {};
    const size_t start = dash + 3;
    const size_t paren = caption.find(" (", start);
    return std::string(caption.substr(start, paren == std::string_view::npos ? std::string_view::npos : paren - start));
}

TUOAssist::TUOAssist(platform::Platform& platform, platform::MessageWindows& messageWindows)
    : TUO(platform), messageWindows_(messageWindows) {
    // The handlers capture this, so the destructor tears down the windows and the timer before the
    // object is gone.
    notifyWindow_ = messageWindows_.create([this](uint32_t msg, uintptr_t wParam, intptr_t lParam) {
        Notified(msg, wParam, lParam);
    });
    commandWindow_ = messageWindows_.create([this](uint32_t msg, uintptr_t wParam, intptr_t) {
        CommandTyped(msg, wParam);
    });
    if (notifyWindow_) messageWindows_.startTimer(notifyWindow_, kTimerInterval, [this] { CheckAssist(); });
    // Looks once at construction rather than waiting for the first timer tick.
    CheckAssist();
}

TUOAssist::~TUOAssist() {
    // Unregisters and withdraws every command from the assistant before the windows named in those
    // registrations are destroyed.
    if (registered_) Register(false);
    for (const auto& name : CommandNames()) SendRemoval(name);
    commands_.clear();
    if (notifyWindow_) {
        messageWindows_.stopTimer(notifyWindow_);
        messageWindows_.destroy(notifyWindow_);
    }
    if (commandWindow_) messageWindows_.destroy(commandWindow_);
}

bool TUOAssist::FindAssist() {
    auto& windows = platform_.windows();
    platform::WindowHandle found = 0;
    for (const platform::WindowHandle w : windows.topLevelWindows()) {
        // Both the class name and the caption must equal the assistant's window name.
        if (windows.className(w) == assist::kWindowName && windows.caption(w) == assist::kWindowName) {
            found = w;
            break;
        }
    }
    if (!found) {
        lastRet_ = -1;
        // The unload event fires only on the change from a known window to none.
        if (assistWindow_) {
            assistWindow_ = 0;
            registered_ = false;
            active_ = false;
            Fire(OnUOAUnloaded, *this);
        }
        return false;
    }
    // A different handle drops the old registration state and registers again with the new window,
    // along with all commands.
    if (found != assistWindow_) {
        assistWindow_ = found;
        registered_ = false;
        Register(true);
        RegisterAllCommands();
    }
    return true;
}

void TUOAssist::CheckAssist() {
    if (!FindAssist() || active_) return;
    // A refused registration is asked for again on the next look.
    if (!registered_) Register(true);
    // The loaded event fires once per activation; while active_ stays true, CheckAssist returns
    // early and does not register again.
    if (!registered_) return;
    active_ = true;
    Fire(OnUOALoaded, *this);
    RegisterAllCommands();
}

void TUOAssist::Register(bool on) {
    // Needs both of its own windows and a found assistant; otherwise nothing changes.
    if (!notifyWindow_ || !commandWindow_ || !assistWindow_) return;
    auto& windows = platform_.windows();
    // registering_ lets notifications sent during the registration pass FromRegisteredAssist.
    registering_ = on;
    intptr_t answer = windows.sendMessage(assistWindow_, assist::kRegister, notifyWindow_, 1);
    // The message toggles: an answer naming the other state means the link
    // was already in the asked one before, so it is toggled back.
    if ((on && answer == assist::kUnregistered) || (!on && answer == assist::kRegistered))
        answer = windows.sendMessage(assistWindow_, assist::kRegister, notifyWindow_, 1);
    registering_ = false;
    lastRet_ = Int32(static_cast<uintptr_t>(answer));
    if (answer == assist::kRefused) active_ = false;
    // Example: when asking on, a first answer of kUnregistered shows the link had been on and was
    // just toggled off, so the second send answers kRegistered and registered_ becomes true; any
    // other answer leaves it false.
    registered_ = on && answer == assist::kRegistered;
}

void TUOAssist::SendCommand(const std::string& name, uint32_t& message) {
    if (!commandWindow_ || !assistWindow_) return;
    auto& windows = platform_.windows();
    auto& atoms = platform_.atoms();
    // The receiver reads and deletes each atom.
    if (const uint16_t stale = atoms.addGlobal(name)) windows.sendMessage(assistWindow_, assist::kRegisterCommand, 0, stale);
    // The first send, with no window, withdraws any earlier registration of the name; this send
    // registers it for the command window, and the answer is the message number the command will
    // arrive under. If no atom can be added, message keeps the value passed in.
    if (const uint16_t atom = atoms.addGlobal(name))
        message = static_cast<uint32_t>(windows.sendMessage(assistWindow_, assist::kRegisterCommand, commandWindow_, atom));
}

// A handler called while a message is on its way may change the list, so
// each result is stored by name after the send.
void TUOAssist::RegisterCommand(const std::string& name) {
    // Starting from the kept number means that a send which does not happen leaves the old number
    // stored.
    uint32_t message = CommandMessage(name);
    SendCommand(name, message);
    // An entry removed during the send is not re-created.
    if (const auto it = commands_.find(name); it != commands_.end()) it->second = message;
}

void TUOAssist::RegisterAllCommands() {
    // The names are a copy and each is checked again, because registering one command may run
    // handlers that add or remove others.
    for (const auto& name : CommandNames())
        if (commands_.count(name)) RegisterCommand(name);
}

std::vector<std::string> TUOAssist::CommandNames() const {
    std::vector<std::string> names;
    for (const auto& entry : commands_) names.push_back(entry.first);
    return names;
}

void TUOAssist::AddCommand(const std::string& name) {
    const std::string lowered = Lower1251(name);
    // Names are kept lowered, so adding the same name in another case re-registers the one entry;
    // it holds 0 until the assistant answers.
    commands_[lowered] = 0;
    RegisterCommand(lowered);
}

void TUOAssist::SendRemoval(const std::string& name) {
    if (!assistWindow_) return;
    if (const uint16_t atom = platform_.atoms().addGlobal(name))
        platform_.windows().sendMessage(assistWindow_, assist::kRegisterCommand, 0, atom);
}

void TUOAssist::RemoveCommand(const std::string& name) {
    const std::string lowered = Lower1251(name);
    // The assistant is told before the entry goes; with no assistant found, only the entry is
    // removed.
    SendRemoval(lowered);
    commands_.erase(lowered);
}

uint32_t TUOAssist::CommandMessage(const std::string& name) const {
    // Lookups lower the name too; 0 means the name is unknown or not yet answered.
    const auto it = commands_.find(Lower1251(name));
    return it == commands_.end() ? 0 : it->second;
}

bool TUOAssist::Active() {
    // Active, LastRet and the Read methods each look for the assistant first, so their answers
    // follow its current state.
    CheckAssist();
    return active_;
}

int32_t TUOAssist::LastRet() {
    CheckAssist();
    return lastRet_;
}

bool TUOAssist::IsLoggedIn() {
    CheckAssist();
    if (!active_) return TUO::IsLoggedIn();
    // A nonzero character ID from the assistant means logged in.
    return platform_.windows().sendMessage(assistWindow_, assist::kCharacterId, 0, 0) != 0;
}

int32_t TUOAssist::AccountID() {
    if (!IsLoggedIn()) return 0;
    // The answer is the same character ID message that IsLoggedIn sends, read as signed 32 bits.
    return Int32(static_cast<uintptr_t>(platform_.windows().sendMessage(assistWindow_, assist::kCharacterId, 0, 0)));
}

std::string TUOAssist::ReadCharName() {
    CheckAssist();
    if (!active_) return TUO::ReadCharName();
    if (!IsLoggedIn()) return {};
    auto& windows = platform_.windows();
    const auto client =
        static_cast<platform::WindowHandle>(windows.sendMessage(assistWindow_, assist::kClientWindow, 0, 0));
    // The assistant answers the client's window handle; a zero handle gives no name, otherwise the
    // caption, cut to 128 bytes, is parsed.
    if (!client) return {};
    return CharNameBetweenDashAndParen(windows.caption(client).substr(0, kNameLimit));
}

std::string TUOAssist::ReadShardName() {
    CheckAssist();
    if (!active_) return TUO::ReadShardName();
    if (!IsLoggedIn()) return {};
    const uint16_t atom =
        AtomOf(static_cast<uintptr_t>(platform_.windows().sendMessage(assistWindow_, assist::kShardName, 0, 0)));
    // Only an answer up to 0xFFFF can be an atom; its name is read and cut to 128 bytes, and the
    // atom is deleted here as its receiver.
    if (!atom) return {};
    std::string name = platform_.atoms().globalName(atom).substr(0, kNameLimit);
    platform_.atoms().deleteGlobal(atom);
    return name;
}

bool TUOAssist::FromRegisteredAssist() {
    // Messages count only while a known assistant window still exists and the link is registered
    // or being registered.
    return assistWindow_ && (registered_ || registering_) && platform_.windows().exists(assistWindow_);
}

void TUOAssist::ReportLevel(int32_t& last, int32_t value, const ValueEvent& single) {
    // The single-value event fires only when the value differs from the last one seen; the last
    // value is updated either way.
    if (value != last) Fire(single, *this, value);
    last = value;
}

void TUOAssist::Notified(uint32_t msg, uintptr_t wParam, intptr_t lParam) {
    // Messages outside the notification range, or not from the registered assistant, are ignored.
    if (msg < assist::kResourceCountFinished || msg > assist::kPowerHourEntered) return;
    if (!FromRegisteredAssist()) return;
    const int32_t w = Int32(wParam);
    const int32_t l = Int32(static_cast<uintptr_t>(lParam));
    switch (msg) {
        case assist::kResourceCountFinished: Fire(OnResourceCountFinished, *this, LowByte(wParam), l); break;
        case assist::kSpellAttempted: Fire(OnSpellWasAttemped, *this, LowByte(wParam)); break;
        case assist::kLogon: Fire(OnLogon, *this, w); break;
        // The level is the whole part plus tenths, so w 85 and l 7 give 85.7.
        case assist::kMageryLevel: Fire(OnMagerySkillLevel, *this, w + l / 10.0); break;
        case assist::kIntAndMana:
            Fire(OnCurrentIntAndManaLevel, *this, w, l);
            // Besides the pair event, a change of intelligence fires its own event; strength and
            // dexterity below work the same way.
            ReportLevel(lastIntelligence_, w, OnCurrentIntLevel);
            break;
        // l is in tenths, so 853 gives 85.3.
        case assist::kSkillLevel: Fire(OnSkillLevel, *this, LowByte(wParam), l / 10.0); break;
        case assist::kMacroFinished: Fire(OnMacroFinished, *this); break;
        case assist::kLogout: Fire(OnLogout, *this); break;
        case assist::kStrAndHits:
            Fire(OnCurrentStrAndHPLevel, *this, w, l);
            ReportLevel(lastStrength_, w, OnCurrentStrLevel);
            break;
        case assist::kDexAndStamina:
            Fire(OnCurrentDexAndStaminaLevel, *this, w, l);
            ReportLevel(lastDexterity_, w, OnCurrentDexLevel);
            break;
        case assist::kFacetLandInfo: Fire(OnFacetLandInfo, *this, LowByte(wParam)); break;
        case assist::kPowerHourEntered: Fire(OnPowerhourEntered, *this); break;
        default: break;  // 311 and 312 carry nothing the link reports
    }
}

void TUOAssist::CommandTyped(uint32_t msg, uintptr_t wParam) {
    // Only message numbers from kFirstCommand up can be commands; the command is the entry whose
    // stored number equals msg.
    if (msg < assist::kFirstCommand || !FromRegisteredAssist()) return;
    const auto found = std::find_if(commands_.begin(), commands_.end(),
                                    [msg](const auto& entry) { return entry.second == msg; });
    if (found == commands_.end()) return;
    const std::string command = found->first;  // a handler may remove the entry
    // The atom is the receiver's to delete, whether or not anyone listens.
    const uint16_t atom = AtomOf(wParam);
    // Parameters are read from the atom, cut to 256 bytes, only when a handler listens.
    if (OnCommandLine) {
        const std::string parameters = atom ? platform_.atoms().globalName(atom).substr(0, kParameterLimit) : std::string();
        OnCommandLine(*this, command, parameters);
    }
    if (atom) platform_.atoms().deleteGlobal(atom);
}

}  // namespace tamrel::client
