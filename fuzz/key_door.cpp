/*
 * Builds the door that the key-driven fuzzers run, with its caller on an in-memory line, and
 * checks that what the caller is sent holds no control bytes but the door's own.
 */
#include "key_door.h"

#include <memory>
#include <utility>

#include "fuzz_expect.h"
#include "testing/input_door.h"

namespace tovrak::fuzz {

// Members are built in declaration order, so session_ comes last, after the clock, console and
// port it is given.
KeyDoor::KeyDoor(std::string keys, testing::MemoryLine::Purge purge)
    : keys_(std::move(keys)),
      serial_([this, purge] { return std::make_unique<testing::MemoryLine>(keys_, sent_, purge); }),
      session_(clock_, console_, serial_) {
  session_.out.localScreen = false;
  CallerInfo& info = session_.run.info;
  info.ansiOn = true;
  info.colourOn = true;
  info.comPort = 1;
  info.bbsName = "Test BBS";
  testing::PrepareForInput(session_.run);
  serial_.SerialOpen();
}

void ExpectCleanOutput(const std::string& sent) {
  for (size_t i = 0; i < sent.size(); ++i) {
    const auto byte = static_cast<uint8_t>(sent[i]);
    if (byte == 0x1b) {
      // Only the byte right after ESC is checked here; the rest of the sequence is checked byte by
      // byte like any other output.
      Expect(i + 1 < sent.size() && sent[i + 1] == '[', "ESC only opens the door's own sequences");
      continue;
    }
    const bool own = byte == '\r' || byte == '\n' || byte == '\a' || byte == '\b' || byte == '\f';
    Expect(byte >= 32 || own, "no control byte from a file reaches the caller");
  }
}

}  // namespace tovrak::fuzz
