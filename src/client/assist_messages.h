#pragma once
// The window messages UOAssist and the programs registered with it exchange.
// Numbers are offsets from the first user message number.
#include <cstdint>
#include <string_view>

namespace tamrel::client::assist {

constexpr uint32_t kUserBase = 1024;

// UOAssist's window: class and caption.
constexpr std::string_view kWindowName = "UOASSIST-TP-MSG-WND";

// Sent to UOAssist.
constexpr uint32_t kRegister = kUserBase + 200;         // wParam notify window, lParam 1: toggles; 0 refused, 1 on, 2 off
constexpr uint32_t kRegisterCommand = kUserBase + 209;  // wParam command window or 0, lParam atom of the name
constexpr uint32_t kShardName = kUserBase + 211;        // answer: an atom of the shard name, the asker deletes it
constexpr uint32_t kClientWindow = kUserBase + 213;     // answer: the client's window
constexpr uint32_t kCharacterId = kUserBase + 216;      // answer: the character's id, 0 when not logged in

// Answers of kRegister.
constexpr intptr_t kRefused = 0, kRegistered = 1, kUnregistered = 2;

// Sent by UOAssist to the notify window.
constexpr uint32_t kResourceCountFinished = kUserBase + 301;  // wParam type (low byte), lParam count
constexpr uint32_t kSpellAttempted = kUserBase + 302;         // wParam spell (low byte)
constexpr uint32_t kLogon = kUserBase + 303;                  // wParam character id
constexpr uint32_t kMageryLevel = kUserBase + 304;            // wParam whole part, lParam tenths
constexpr uint32_t kIntAndMana = kUserBase + 305;             // wParam intelligence, lParam mana
constexpr uint32_t kSkillLevel = kUserBase + 306;             // wParam skill (low byte), lParam tenths
constexpr uint32_t kMacroFinished = kUserBase + 307;
constexpr uint32_t kLogout = kUserBase + 308;
constexpr uint32_t kStrAndHits = kUserBase + 309;             // wParam strength, lParam hit points
constexpr uint32_t kDexAndStamina = kUserBase + 310;          // wParam dexterity, lParam stamina
constexpr uint32_t kFacetLandInfo = kUserBase + 313;          // wParam facet (low byte)
constexpr uint32_t kPowerHourEntered = kUserBase + 314;

// Sent by UOAssist to the command window when a registered command is typed:
// the number it gave the command, wParam an atom of the parameter text (0 none).
constexpr uint32_t kFirstCommand = kUserBase + 400;

}  // namespace tamrel::client::assist
