// The door's prompts that end-to-end tests wait for.
#pragma once

#include <string_view>

namespace tovrak::e2e {

inline constexpr std::string_view kInstructionsPrompt = "Want Instructions?";
inline constexpr std::string_view kTurn = "C/R";  // the turn's command keys
inline constexpr std::string_view kQuitPrompt = "Quit?";
inline constexpr std::string_view kAnotherGame = "Another Game?";
// The game's end, won or lost by the caller.
inline constexpr std::string_view kWon = " You Have Beaten Me - Congratulations! ";
inline constexpr std::string_view kLost = " I WIN! Guess I Was Just Lucky! ";
inline constexpr std::string_view kQuitNotAhead = " Better Luck Next Time ";  // quit while not ahead
// Ends each page of a long screen; ENTER goes on.
inline constexpr std::string_view kPressEnter = "Press (ENTER) to Continue";
// The message center.
inline constexpr std::string_view kSendKey = "(S)end Message";
inline constexpr std::string_view kReadKey = "(R)ead Your Messages";
inline constexpr std::string_view kWordWrap = "Word Wrap in effect";
inline constexpr std::string_view kSaveOrAbort = "(S)ave   OR   (A)bort";
inline constexpr std::string_view kReplyPrompt = "(R)eply to Message";

}  // namespace tovrak::e2e
