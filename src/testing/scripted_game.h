// A game whose caller types from a script: every key is there when the door
// waits for one, so keys are never lost to the flush before a prompt. It is
// connected to the records, the league and the messages as the program's.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "door/session.h"
#include "formats/config/game_options.h"
#include "game/game.h"
#include "game/random.h"
#include "game/turn_loop.h"
#include "messages/message_visit.h"
#include "platform/line/serial_port.h"
#include "records/player_file_state.h"
#include "testing/test_door.h"

namespace tovrak::testing {

class ScriptedGame {
 public:
  // The game runs on the test door's fake clock, or on `clock` when given.
  explicit ScriptedGame(platform::Clock* clock = nullptr);

  // Keys the caller will type, in order.
  void Type(const std::string& keys) { script_ += keys; }
  const std::string& Script() const { return script_; }
  // Everything the caller received.
  const std::string& Sent() const { return sent_; }
  // The caller hangs up halfway through the first write that carries `text`.
  void HangUpWhenSent(std::string text) { hangUpAt_ = std::move(text); }

  TestDoor t;
  Session& session() { return session_; }
  Game& game() { return game_; }
  // The turn loop's actions as the main flow hands them in.
  TurnActions Actions();
  // A message's recipient as the main flow finds him.
  RecipientFinder Recipients();
  // Runs `play` as the main flow runs the games: a request for the way out
  // (or its end) takes it, and the run ends. Never returns.
  [[noreturn]] void UntilLeave(const std::function<void()>& play);

  GameOptions options;
  RandomGenerator random;
  PlayerFileState records;

 private:
  std::string script_;
  std::string sent_;
  std::string hangUpAt_;
  platform::SerialPort serial_;
  Session session_;
  Game game_;
};

}  // namespace tovrak::testing
