// The caller's line for unit tests that need no socket: the keys the caller
// types wait in a string the test owns (and may add to), and everything the
// door sends is kept.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/line/caller_line.h"

namespace tovrak::testing {

class MemoryLine : public platform::CallerLine {
 public:
  // What discarding pending input does to the keys not read yet.
  enum class Purge {
    kDropsKeys,  // they were typed ahead and go, as on a real line
    kKeepsKeys,  // they stand for keys typed after each prompt, so they stay
  };

  MemoryLine(std::string& keys, std::string& sent, Purge purge) : keys_(keys), sent_(sent), purge_(purge) {}
  // The caller hangs up during the first write that carries `text` (when not
  // empty): half of that write goes out, and the line reports him gone.
  MemoryLine(std::string& keys, std::string& sent, Purge purge, const std::string& hangUpAt)
      : keys_(keys), sent_(sent), purge_(purge), hangUpAt_(&hangUpAt) {}

  bool Write(std::string_view bytes) override;
  std::optional<uint8_t> ReadByte() override;
  bool CarrierLost() override { return false; }
  void PurgeInput() override;
  int InputFd() const override { return -1; }
  void Close() override {}
  uint16_t Status() const override { return 0x1954; }

 private:
  std::string& keys_;
  std::string& sent_;
  Purge purge_;
  const std::string* hangUpAt_ = nullptr;
};

}  // namespace tovrak::testing
