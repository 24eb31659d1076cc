// What a caller's terminal shows, kept twice: everything the door drew, and
// only what it drew since the last key. Fed from a runner's collected output.
#pragma once

#include "term_emulator.h"

#include <cstddef>
#include <string_view>

namespace tovrak::e2e {

class CallerScreens {
 public:
  explicit CallerScreens(InputEncoding encoding) : encoding_(encoding), all_(encoding), since_key_(encoding) {}

  // Feeds the part of `output` (all the door wrote so far) not fed before.
  void Feed(std::string_view output) {
    if (output.size() <= fed_) return;
    all_.Feed(output.substr(fed_));
    since_key_.Feed(output.substr(fed_));
    fed_ = output.size();
  }
  // A key went: what is drawn from now on is "since the key".
  void KeyTyped() { since_key_ = TermEmulator(encoding_); }

  const TermEmulator& all() const { return all_; }
  const TermEmulator& since_key() const { return since_key_; }
  std::size_t fed() const { return fed_; }

 private:
  InputEncoding encoding_;
  TermEmulator all_;
  TermEmulator since_key_;
  std::size_t fed_ = 0;
};

}  // namespace tovrak::e2e
