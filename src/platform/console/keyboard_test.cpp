#include "platform/console/keyboard.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tovrak::platform {
namespace {

using Keys = std::vector<std::string>;

// Feeds `bytes`, then the time-out when `thenTimeout`.
Keys Decode(std::string_view bytes, bool thenTimeout = false) {
  KeyDecoder decoder;
  Keys keys;
  for (const char c : bytes) decoder.Feed(static_cast<uint8_t>(c), keys);
  if (thenTimeout) decoder.Timeout(keys);
  return keys;
}

const std::string kUp = ExtendedKey(0x48);
const std::string kDown = ExtendedKey(0x50);
const std::string kLeft = ExtendedKey(0x4B);
const std::string kRight = ExtendedKey(0x4D);
const std::string kHome = ExtendedKey(0x47);
const std::string kAltX = ExtendedKey(0x2D);
const std::string kAltN = ExtendedKey(0x31);
std::string F(int n) { return ExtendedKey(static_cast<uint8_t>(0x3A + n)); }

TEST(KeyDecoderTest, ExtendedKeyIsNulAndScanCode) {
  EXPECT_EQ(ExtendedKey(0x44), std::string("\0\x44", 2));
  EXPECT_EQ(F(10), ExtendedKey(0x44));
}

TEST(KeyDecoderTest, Sequences) {
  struct Case {
    std::string_view bytes;
    Keys keys;
  };
  const Case cases[] = {
      // Plain keys: one byte each; Enter as CR whether CR or LF arrives.
      {"a", {"a"}},
      {"Yes", {"Y", "e", "s"}},
      {"\r", {"\r"}},
      {"\n", {"\r"}},
      {"\x01\t", {"\x01", "\t"}},
      {"\xb2", {"\xb2"}},
      // Backspace: DEL becomes the PC's 8; 8 itself stays.
      {"\x7f", {"\x08"}},
      {"\x08", {"\x08"}},
      // Cursor keys: xterm normal and application mode.
      {"\x1b[A\x1b[B\x1b[D\x1b[C", {kUp, kDown, kLeft, kRight}},
      {"\x1bOA\x1bOB\x1bOD\x1bOC", {kUp, kDown, kLeft, kRight}},
      // Home: xterm, VT220, rxvt.
      {"\x1b[H\x1bOH\x1b[1~\x1b[7~", {kHome, kHome, kHome, kHome}},
      // F1..F4: xterm and VT220.
      {"\x1bOP\x1bOQ\x1bOR\x1bOS", {F(1), F(2), F(3), F(4)}},
      {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {F(1), F(2), F(3), F(4)}},
      // F1..F5: Linux console.
      {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {F(1), F(2), F(3), F(4), F(5)}},
      // F5..F10: VT220 numbers, with the gap at 16.
      {"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", {F(5), F(6), F(7), F(8), F(9), F(10)}},
      // Modified keys read as the plain ones.
      {"\x1b[1;5A\x1b[1;2H\x1b[1;2P\x1b[21;5~\x1bO5P", {kUp, kHome, F(1), F(10), F(1)}},
      // Alt-X and Alt-N, by ESC prefix or meta bit, either case.
      {"\x1bx\x1bX\x1bn\x1bN", {kAltX, kAltX, kAltN, kAltN}},
      {"\xf8\xd8\xee\xce", {kAltX, kAltX, kAltN, kAltN}},
      // Keys around a sequence are kept.
      {"a\x1b[Bb", {"a", kDown, "b"}},
      // Unknown complete sequences vanish: End, Insert, F11, back-tab, Alt-q.
      {"\x1b[F\x1b[2~\x1b[23~\x1b[Z\x1bq", {}},
      {"\x1b[99~x", {"x"}},
      // A control byte ends a sequence and counts as itself; ESC alone before it is ESC.
      {"\x1b\x1b[A", {"\x1b", kUp}},
      {"\x1b\r", {"\x1b", "\r"}},
      {"\x1b[1\r", {"\r"}},
      {"\x1b[\x7f", {"\x08"}},
      // Garbage inside a sequence drops it.
      {"\x1b[\377a", {"a"}},
      // NUL is never a key on its own.
      {std::string_view("\0z", 2), {"z"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(Decode(c.bytes), c.keys);
  }
}

TEST(KeyDecoderTest, SplitSequenceWaitsForTheRest) {
  KeyDecoder decoder;
  Keys keys;
  for (const char c : std::string_view("\x1b[2")) {
    decoder.Feed(static_cast<uint8_t>(c), keys);
    EXPECT_TRUE(decoder.Pending());
  }
  decoder.Feed('1', keys);
  EXPECT_TRUE(keys.empty());
  decoder.Feed('~', keys);
  EXPECT_FALSE(decoder.Pending());
  EXPECT_EQ(keys, Keys{F(10)});
}

TEST(KeyDecoderTest, Timeout) {
  // A lone ESC is the ESC key, once, and only when the time runs out.
  KeyDecoder decoder;
  Keys keys;
  decoder.Feed(0x1b, keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_TRUE(decoder.Pending());
  decoder.Timeout(keys);
  EXPECT_EQ(keys, Keys{"\x1b"});
  EXPECT_FALSE(decoder.Pending());
  decoder.Timeout(keys);
  EXPECT_EQ(keys, Keys{"\x1b"});

  // Unfinished sequences are dropped; two ESCs give two ESC keys.
  EXPECT_EQ(Decode("\x1b[", true), Keys{});
  EXPECT_EQ(Decode("\x1bO", true), Keys{});
  EXPECT_EQ(Decode("\x1b[1;5", true), Keys{});
  EXPECT_EQ(Decode("\x1b\x1b", true), (Keys{"\x1b", "\x1b"}));
  // Nothing pending: nothing happens.
  EXPECT_EQ(Decode("q", true), Keys{"q"});
}

TEST(KeyDecoderTest, OverlongSequenceIsDroppedWhole) {
  const std::string params(40, ';');
  // Everything up to the final byte goes, the key after it stays.
  EXPECT_EQ(Decode("\x1b[" + params + "Aq"), Keys{"q"});
  EXPECT_EQ(Decode("\x1b[" + params + "1~\x1b[A"), Keys{kUp});
  // One that never ends waits, and goes at the time-out.
  KeyDecoder decoder;
  Keys keys;
  for (const char c : "\x1b[" + std::string(10000, '1')) decoder.Feed(static_cast<uint8_t>(c), keys);
  EXPECT_TRUE(decoder.Pending());
  decoder.Timeout(keys);
  EXPECT_TRUE(keys.empty());
  decoder.Feed('z', keys);
  EXPECT_EQ(keys, Keys{"z"});
}

// The size report of a terminal on a socket is no key; keys around it are.
TEST(KeyDecoderTest, SizeReportIsNoKey) {
  struct Case {
    std::string_view bytes;
    Keys keys;
    std::optional<TerminalSize> size;
  };
  const Case cases[] = {
      {"a\x1b[8;24;80tb", {"a", "b"}, TerminalSize{24, 80}},
      {"\x1b[8;30;100t\x1b[8;50;132t", {}, TerminalSize{50, 132}},  // the latest counts
      {"\x1b[8;24t\x1b[A", {kUp}, std::nullopt},                   // not a size report
      {"\x1b[9;24;80t", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    KeyDecoder decoder;
    Keys keys;
    for (const char ch : c.bytes) decoder.Feed(static_cast<uint8_t>(ch), keys);
    EXPECT_EQ(keys, c.keys) << c.bytes.substr(1);
    EXPECT_EQ(decoder.TakeSizeReport(), c.size) << c.bytes.substr(1);
    EXPECT_EQ(decoder.TakeSizeReport(), std::nullopt);
  }
}

}  // namespace
}  // namespace tovrak::platform
