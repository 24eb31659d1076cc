// A game whose caller types from a script: every key is there when the door
// waits for one, so keys are never lost to the flush before a prompt.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/caller_line.h"
#include "quorvax/door.h"
#include "quorvax/serial_port.h"
#include "testing/test_door.h"
#include "tovrak/game/game.h"
#include "tovrak/game/random.h"
#include "tovrak/game_options.h"

namespace tovrak::testing {

// A caller's line that hands out the script one byte at a time and keeps
// everything sent; discarding pending input leaves the script alone (it
// stands for keys typed after each prompt).
class ScriptedLine : public platform::CallerLine {
 public:
  ScriptedLine(std::string& script, std::string& sent) : script_(script), sent_(sent) {}
  bool Write(std::string_view bytes) override {
    sent_.append(bytes);
    return true;
  }
  std::optional<uint8_t> ReadByte() override {
    if (script_.empty()) return std::nullopt;
    const auto byte = static_cast<uint8_t>(script_.front());
    script_.erase(0, 1);
    return byte;
  }
  bool CarrierLost() override { return false; }
  void PurgeInput() override {}
  int InputFd() const override { return -1; }
  void Close() override {}
  uint16_t Status() const override { return 0x1954; }

 private:
  std::string& script_;
  std::string& sent_;
};

class ScriptedGame {
 public:
  ScriptedGame();

  // Keys the caller will type, in order.
  void Type(const std::string& keys) { script_ += keys; }
  const std::string& Script() const { return script_; }
  // Everything the caller received.
  const std::string& Sent() const { return sent_; }

  TestDoor t;
  Door& door() { return door_; }
  Game& game() { return game_; }
  GameOptions options;
  RandomGenerator random;

 private:
  std::string script_;
  std::string sent_;
  SerialPort serial_;
  Door door_;
  Game game_;
};

}  // namespace tovrak::testing
