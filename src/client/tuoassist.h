#pragma once
// The link to UOAssist: finds its message window, registers with it while it
// runs, asks it about the logged-in character (falling back to the client's
// caption when it is absent), registers typed commands with it and turns its
// notifications into events. Everything runs on the thread that owns the
// message windows.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "client/tuo.h"
#include "platform/message_windows.h"

namespace tamrel::client {

class TUOAssist : public TUO {
public:
    using NotifyEvent = std::function<void(TUOAssist& sender)>;
    using ByteEvent = std::function<void(TUOAssist& sender, uint8_t value)>;
    using ValueEvent = std::function<void(TUOAssist& sender, int32_t value)>;
    using PairEvent = std::function<void(TUOAssist& sender, int32_t first, int32_t second)>;
    using ResourceCountFinishedEvent = std::function<void(TUOAssist& sender, uint8_t resource, int32_t count)>;
    using MagerySkillLevelEvent = std::function<void(TUOAssist& sender, double level)>;
    using SkillLevelEvent = std::function<void(TUOAssist& sender, uint8_t skill, double level)>;
    using CommandLineEvent =
        std::function<void(TUOAssist& sender, const std::string& command, const std::string& parameters)>;

    static constexpr uint32_t kTimerInterval = 1000;

    // Makes the two message windows and the timer, then looks for UOAssist
    // and registers when it runs.
    TUOAssist(platform::Platform& platform, platform::MessageWindows& messageWindows);
    // Unregisters, removes every command and frees the windows and the timer.
    ~TUOAssist() override;
    TUOAssist(const TUOAssist&) = delete;
    TUOAssist& operator=(const TUOAssist&) = delete;

    // ---- properties; each read looks for UOAssist first --------------------
    bool Active();
    std::string Charname() { return ReadCharName(); }
    std::string ShardName() { return ReadShardName(); }
    int32_t AccountID();
    int32_t LastRet();  // answer of the last registration; -1 when UOAssist is not found
    bool LoggedIn() { return IsLoggedIn(); }

    std::string ReadCharName() override;
    std::string ReadShardName() override;
    bool IsLoggedIn() override;

    // Registers a typed command (its name lower-cased) with UOAssist, now
    // when it runs and again whenever it appears.
    void AddCommand(const std::string& name);
    void RemoveCommand(const std::string& name);
    // The message number UOAssist gave a command; none: 0.
    uint32_t CommandMessage(const std::string& name) const;

    // What the timer does: notices UOAssist starting and ending.
    void CheckAssist();

    // The hidden windows UOAssist sends to; 0 when they could not be made.
    platform::WindowHandle NotifyWindow() const { return notifyWindow_; }
    platform::WindowHandle CommandWindow() const { return commandWindow_; }

    ResourceCountFinishedEvent OnResourceCountFinished;
    ByteEvent OnSpellWasAttemped;
    ValueEvent OnLogon;
    MagerySkillLevelEvent OnMagerySkillLevel;
    SkillLevelEvent OnSkillLevel;
    NotifyEvent OnMacroFinished;
    NotifyEvent OnLogout;
    PairEvent OnCurrentIntAndManaLevel;
    PairEvent OnCurrentStrAndHPLevel;
    PairEvent OnCurrentDexAndStaminaLevel;
    ValueEvent OnCurrentIntLevel;
    ValueEvent OnCurrentStrLevel;
    ValueEvent OnCurrentDexLevel;
    ByteEvent OnFacetLandInfo;
    NotifyEvent OnUOALoaded;
    NotifyEvent OnUOAUnloaded;
    NotifyEvent OnPowerhourEntered;
    CommandLineEvent OnCommandLine;

private:
    // Finds UOAssist's window; a new one is registered with, with every
    // command. False when there is none.
    bool FindAssist();
    void Register(bool on);
    void SendCommand(const std::string& name, uint32_t& message);
    void SendRemoval(const std::string& name);
    void RegisterCommand(const std::string& name);
    void RegisterAllCommands();
    std::vector<std::string> CommandNames() const;
    // Whether a message at the windows comes from the UOAssist this link is
    // registered with: the system does not name a message's sender, so one
    // is taken only while a registration stands and its window lives.
    bool FromRegisteredAssist();
    void Notified(uint32_t msg, uintptr_t wParam, intptr_t lParam);
    void CommandTyped(uint32_t msg, uintptr_t wParam);
    // Reports a level and, when it changed, the single-attribute event.
    void ReportLevel(int32_t& last, int32_t value, const ValueEvent& single);

    platform::MessageWindows& messageWindows_;
    platform::WindowHandle notifyWindow_ = 0;
    platform::WindowHandle commandWindow_ = 0;
    platform::WindowHandle assistWindow_ = 0;
    bool active_ = false;
    bool registered_ = false;   // the last registration was accepted and stands
    bool registering_ = false;  // a registration message is on its way
    int32_t lastRet_ = -1;
    std::map<std::string, uint32_t> commands_;  // lower-cased name -> message number
    int32_t lastStrength_ = -1, lastDexterity_ = -1, lastIntelligence_ = -1;
};

// The character name of a client caption as UOAssist's client writes it: the
// text between the first " - " and the following " (" (to the end when there
// is no " ("); empty without " - ".
std::string CharNameBetweenDashAndParen(std::string_view caption);

}  // namespace tamrel::client
