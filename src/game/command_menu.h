// The command menu at the right of the game screen (rows 15 to 23): one table
// of the game's commands gives each line's key and label and the command its
// key gives, so what the menu shows is what the keys do.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "game/game_state.h"
#include "screen/output.h"

namespace tovrak {

// The menu's last line: none while the message center is off, else whether
// messages are waiting for the caller.
enum class MessageItem { kNone, kCenter, kWaiting };
MessageItem MessageItemOf(bool messageCenter, int waitingCount);

enum class GameCommand {
  kRoll,
  kToggleColour,
  kBunt,
  kSteal,
  kQuit,
  kRedraw,
  kInstructions,
  kHighScores,
  kMessageCenter,
};

// When a line's key is shown, and given: a key not shown gives nothing.
enum class KeyShown {
  kAlways,
  kBuntAllowed,    // else its cell is left as it is
  kRunnerOn,       // else its cell is blank
  kMessageCenter,  // the line itself only while the message center is on
};

struct CommandRow {
  std::string_view key;    // as the key read returns it: "" for ENTER
  std::string_view shown;  // in the line's brackets
  std::string_view label;
  KeyShown when;
  GameCommand command;
};

// The menu, top line first.
inline constexpr std::array<CommandRow, 9> kCommandMenu = {{
    {"", "C/R", "Roll Dice", KeyShown::kAlways, GameCommand::kRoll},
    {"*", "*", "Toggle COLOR", KeyShown::kAlways, GameCommand::kToggleColour},
    {"+", "+", "Bunt(Sacrifice)", KeyShown::kBuntAllowed, GameCommand::kBunt},
    {"-", "-", "Steal Base", KeyShown::kRunnerOn, GameCommand::kSteal},
    {"/", "/", "Quit Game", KeyShown::kAlways, GameCommand::kQuit},
    {"#", "#", "Refresh Screen", KeyShown::kAlways, GameCommand::kRedraw},
    {"\\", "\\", "Instructions", KeyShown::kAlways, GameCommand::kInstructions},
    {".", ".", "High Scores", KeyShown::kAlways, GameCommand::kHighScores},
    {"M", "M", "Message Center", KeyShown::kMessageCenter, GameCommand::kMessageCenter},
}};

// The menu lines, with the message-center line as `item` says.
void ShowCommandMenu(Output& out, MessageItem item);
// The keys, each while its line says it is given.
void ShowCommandKeys(Output& out, const GameState& s, MessageItem item);
void ClearCommandKeys(Output& out);

// The command of a key read at the turn's prompt: the line showing that key,
// while its key is shown; none for any other key.
std::optional<GameCommand> CommandOf(std::string_view key, const GameState& s, MessageItem item);

}  // namespace tovrak
