/*
 * Tests InputLine through a test door whose fake clock moves only while the door waits, so
 * time-outs, idle limits and the status refresh are checked to the millisecond without real
 * delays. The caller's bytes are queued with SendCallerBytes before a read, and what the door sent
 * back is taken with TakeCallerBytes. ScreenText and ScreenAttr read the local screen by row and
 * an inclusive column span, so ScreenText(1, 1, 8) is eight characters. A second fixture adds a
 * pseudo-terminal as the sysop's keyboard and records every key that reaches the sysop-key
 * dispatch. Its tests and the FlushInput cases are skipped where no pseudo-terminal can be opened.
 */
#include "door/input_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "door/run_end.h"
#include "door/sysop_keys.h"
#include "platform/signals.h"
#include "testing/input_door.h"
#include "testing/pty_door.h"
#include "testing/sysop_keys_by.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

// F10 in the form the sysop-key dispatch receives it: two bytes, the first a NUL, so the length is
// given or the string would stop at that NUL.
const std::string kF10 = std::string("\0D", 2);

// Counts non-overlapping matches, each search resuming just past the previous match: Count("aaaa",
// "aa") is 2.
size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

class InputLineTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::PrepareForInput(session.run); }
  // The caller types `keys`, then one InputLine reads them.
  InputResult Read(const std::string& keys, const InputOptions& options = {}) {
    t.SendCallerBytes(keys);
    return InputLine(session, options);
  }
  // The line read, when the keys end one.
  std::string Input(const std::string& keys, const InputOptions& options = {}) {
    const InputResult input = Read(keys, options);
    EXPECT_EQ(input.end, InputResult::End::kLine);
    return input.text;
  }
  // True when the input ended the run instead of returning.
  bool EndsTheRun(const InputOptions& options = {}) {
    // A RunEnded escaping InputLine is how the idle and time limits end a run, apart from the ends
    // an InputResult reports.
    try {
      InputLine(session, options);
    } catch (const RunEnded&) {
      return true;
    }
    return false;
  }
  int64_t ElapsedMs() { return t.clock().MonotonicMs() - startMs; }

  // Declared before session and startMs: members are built in declaration order, so both read a
  // door that already exists, and startMs is the fake clock's reading when the test begins.
  testing::TestDoor t;
  Session& session = t.session();
  int64_t startMs = t.clock().MonotonicMs();
};

// Keys from the caller: what ends the input and what is taken.
TEST_F(InputLineTest, CallerKeys) {
  struct Case {
    const char* name;
    std::string keys;
    InputOptions options;
    std::string expected;
  };
  // Worked cases: an arrow key's ESC is dropped but its "[A" kept; with the default top letter
  // 0x80, 0xE9 and 0xFE are kept and 0xFF dropped; 0x82 is ignored at a hot key yet taken in a
  // one-letter field without autoReturn; erasing with nothing typed is ignored; NUL, tab and other
  // controls are dropped, which is why that string is built with its length of 6.
  const std::vector<Case> cases = {
      {"hot key", "yz", {.maxLen = 1, .autoReturn = true}, "y"},
      {"enter alone", "\r", {.maxLen = 1, .autoReturn = true}, ""},
      {"full field", "abcd\r", {.maxLen = 3}, "abc"},
      {"arrow key", "\x1b[A\r", {}, "[A"},
      {"CP437 letters and signs", "a\x80\xe9\xfe\xff" "b\r", {}, "a\x80\xe9\xfe" "b"},
      {"no letter at a hot key", "\x82y", {.maxLen = 1, .autoReturn = true}, "y"},
      {"letters in a one-letter text field", "\x82\r", {.maxLen = 1}, "\x82"},
      {"DEL erases", "abc\x7f\x7f" "d\r", {}, "ad"},
      {"BS erases", "ab\bc\r", {}, "ac"},
      {"erase on empty", "\x7f\bok\r", {}, "ok"},
      {"controls ignored", std::string("\x01x\0\t\x1f\r", 6), {}, "x"},
      {"maxLen 0 is unlimited", std::string(100, 'q') + "\r", {.maxLen = 0, .echo = false}, std::string(100, 'q')},
  };
  // A fresh door per case, so a key a hot key leaves unread (the z of the first case) cannot leak
  // into the next case.
  for (const Case& c : cases) {
    testing::TestDoor fresh;
    testing::PrepareForInput(fresh.session().run);
    fresh.SendCallerBytes(c.keys);
    const InputResult input = InputLine(fresh.session(), c.options);
    EXPECT_EQ(input.text, c.expected) << c.name;
  }
}

// A UTF-8 caller's letters reach the door as CP437 bytes and are text, the
// no-break space (255) too.
TEST_F(InputLineTest, CallerLettersAboveAsciiWhenTheLineTurnsThem) {
  // With the top letter set for a UTF-8 caller, 0xFF is taken as text, where the default drops it
  // (the CP437 case above).
  session.in.callerTopLetter = Input::kUtf8TopLetter;
  EXPECT_EQ(Input("Caf\x82 \x9C" "5\xFF\r"), "Caf\x82 \x9C" "5\xFF");
  EXPECT_EQ(t.ScreenText(1, 1, 8), "Caf\x82 \x9C" "5\xFF");
}

TEST_F(InputLineTest, HotKeyLeavesTheRestWaiting) {
  const InputOptions hotKey{.maxLen = 1, .autoReturn = true};
  EXPECT_EQ(Input("yz", hotKey), "y");
  // This second read takes the z the first one left on the line, with no new bytes sent.
  const InputResult input = InputLine(session, hotKey);
  EXPECT_EQ(input.text, "z");
}

TEST_F(InputLineTest, FullFieldRingsTheBellAndDropsTheKey) {
  EXPECT_EQ(Input("abcd\r", {.maxLen = 3}), "abc");
  const std::string sent = t.TakeCallerBytes();
  // One bell for the one rejected d, and column 4 stays blank because the d is never echoed.
  EXPECT_EQ(Count(sent, "\a"), 1u);
  EXPECT_EQ(sent.find('d'), std::string::npos);
  EXPECT_EQ(t.ScreenText(1, 1, 4), "abc ");
}

TEST_F(InputLineTest, PromptEchoAndLineEnd) {
  // CurRow is planted at 4 while the prompt goes to row 3, so the check after the read shows where
  // the line end left the position.
  session.out.CurRow = 4;
  EXPECT_EQ(Input("hi\r", {.echoFg = 14, .echoBg = 1, .prompt = "Name? ", .promptFg = 11, .promptRow = 3,
                           .promptCol = 5}),
            "hi");
  EXPECT_EQ(t.ScreenText(3, 5, 12), "Name? hi");
  // An attribute is background times 16 plus foreground: the prompt's 11 on 0 gives 0x0B, the
  // echo's 14 on 1 gives 16 + 14 = 0x1E.
  EXPECT_EQ(t.ScreenAttr(3, 5), 0x0B);
  EXPECT_EQ(t.ScreenAttr(3, 11), 0x1E);
  const std::string sent = t.TakeCallerBytes();
  // The caller's output starts by moving the cursor to row 3, column 5, then a colour sequence,
  // and ends with the line end of Enter.
  EXPECT_EQ(sent.substr(0, 8), "\x1b[3;5f\x1b[");
  EXPECT_EQ(sent.substr(sent.size() - 2), "\r\n");
  EXPECT_EQ(session.out.CurRow, 4);
  EXPECT_EQ(session.out.CurCol, 1);

  // The Enter prompts ask for no line end, once.
  session.in.noFinalNewLine = true;
  // The flag suppresses one line end and is cleared by the read, so it holds for a single input.
  EXPECT_EQ(Input("\r"), "");
  EXPECT_FALSE(session.in.noFinalNewLine);
  EXPECT_EQ(t.TakeCallerBytes().find("\r\n"), std::string::npos);
}

TEST_F(InputLineTest, EchoOffShowsNothingTyped) {
  EXPECT_EQ(Input("ab\x7f" "c\r", {.echo = false}), "ac");
  const std::string sent = t.TakeCallerBytes();
  // Neither the letters nor the backspace of the erase reach the caller.
  for (char shown : {'a', 'c', '\b'}) EXPECT_EQ(sent.find(shown), std::string::npos) << shown;
}

TEST_F(InputLineTest, DelErasesOnBothScreens) {
  EXPECT_EQ(Input("abc\x7f\r"), "ab");
  // An erase sends backspace, space, backspace so the caller's last letter is blanked; column 3 of
  // the local screen is blank as well.
  EXPECT_NE(t.TakeCallerBytes().find("\b \b"), std::string::npos);
  EXPECT_EQ(t.ScreenText(1, 1, 3), "ab ");
}

TEST_F(InputLineTest, WaitingKeysAreReadWithoutWaiting) {
  // The fake clock only moves when the door waits for input. (Without echo,
  // so that the caller's side of the socket need not be read meanwhile.)
  const std::string typed(300, 'k');
  EXPECT_EQ(Input(typed + "\r", {.echo = false}), typed);
  // 300 queued bytes are read with the clock unmoved, so no wait happened while a key was already
  // waiting.
  EXPECT_EQ(ElapsedMs(), 0);
}

// Time: every span is measured on the monotonic clock.
TEST_F(InputLineTest, TimeOutEvenWhileTyping) {
  // A negative time-out is checked alongside the positive one: both must end between 120 and 122
  // seconds, with the typed ab discarded and no line end sent.
  for (int32_t timeOut : {120, -120}) {
    const int64_t before = t.clock().MonotonicMs();
    const InputResult input = Read("ab", {.timeOut = timeOut});
    EXPECT_TRUE(input.TimedOut()) << timeOut;
    EXPECT_EQ(input.text, "") << timeOut;
    const int64_t waited = t.clock().MonotonicMs() - before;
    EXPECT_GT(waited, 120000) << timeOut;
    EXPECT_LE(waited, 122000) << timeOut;
    const std::string sent = t.TakeCallerBytes();
    EXPECT_NE(sent.substr(sent.size() - 2), "\r\n");
  }
}

TEST_F(InputLineTest, IdleLimitEndsTheRunAcrossMidnight) {
  // The wait starts two minutes before midnight and its five idle minutes end on the next day, so
  // the span must come from the monotonic clock, not from wall times that wrap.
  t.clock().SetWallTime({2026, 3, 14, 23, 58, 0});
  testing::PrepareForInput(session.run);
  EXPECT_TRUE(EndsTheRun());
  EXPECT_NE(t.TakeCallerBytes().find("Keyboard timeout after 5.0 minutes . . .\x1b[0m\a"), std::string::npos);
  // Past 300 seconds without a key, then the 3-second pause.
  EXPECT_EQ(t.clock().SleptMs(), 3000);
  EXPECT_GT(ElapsedMs() - 3000, 300000);
  EXPECT_LE(ElapsedMs() - 3000, 302000);
  EXPECT_EQ(t.clock().Now().day, 15);
}

TEST_F(InputLineTest, TimeLeftUsedUpEndsTheRun) {
  // One minute granted and one left, so the time-limit check fires and the run ends with the
  // expired message and the farewell.
  session.run.info.minutesGranted = 1;
  session.run.info.minutesRemaining = 1;
  EXPECT_TRUE(EndsTheRun());
  const std::string sent = t.TakeCallerBytes();
  EXPECT_NE(sent.find("Sorry, but your time has expired!\x1b[0m\a"), std::string::npos);
  EXPECT_NE(sent.find("Thank you for using"), std::string::npos);
}

TEST_F(InputLineTest, StatusRefreshAtTheThirtySecondMark) {
  // Starting at 13:05:09: a wait of 16 seconds ends before 13:05:30, one of
  // 26 seconds passes it. The refresh recomputes the time values.
  for (const auto& [timeOut, refreshed] : {std::pair{15, false}, std::pair{25, true}}) {
    testing::TestDoor fresh;
    testing::PrepareForInput(fresh.session().run);
    fresh.session().run.info.nowMinute = 0;
    fresh.session().run.info.minutesRemaining = 50;
    InputLine(fresh.session(), {.timeOut = timeOut});
    EXPECT_EQ(fresh.session().run.info.nowMinute, refreshed ? 13 * 60 + 5 : 0) << timeOut;
    EXPECT_EQ(fresh.session().run.info.minutesRemaining, refreshed ? 60 : 50) << timeOut;
  }
}

// The caller's line gone: the read says so at once, and leaves the run's end
// to its caller.
TEST_F(InputLineTest, CarrierLostWhileWaiting) {
  // The read reports HungUp within 2 seconds and draws no carrier message, leaving that to its
  // caller, as KeyReader::Read does with CarrierLost.
  t.HangUp();
  EXPECT_TRUE(InputLine(session, {}).HungUp());
  EXPECT_LT(ElapsedMs(), 2000);
  EXPECT_NE(t.ScreenText(10, 20, 35), "Carrier lost ...");
}

TEST_F(InputLineTest, LocalRunNeverReadsTheCallerLine) {
  // In a local run the queued x and Enter are never read, so only the 5-second time-out ends the
  // input.
  session.out.localArgument = true;
  EXPECT_TRUE(Read("x\r", {.timeOut = 5}).TimedOut());
}

TEST_F(InputLineTest, HangupSignalInALocalRunIsAHangUp) {
  session.out.localArgument = true;
  platform::RaiseHangupForTest();
  const InputResult input = InputLine(session, {});
  // Cleared before the check, so a failing expectation still leaves no hang-up flag for later
  // tests.
  platform::ClearHangupForTest();
  EXPECT_TRUE(input.HungUp());
}

// Keys from the sysop's keyboard.
class InputLineLocalTest : public InputLineTest {
 protected:
  // Skips without a pseudo-terminal; otherwise the keyboard's session gets a dispatch that records
  // each key and the lastKeyCode set when it arrived.
  void SetUp() override {
    if (!keyboard.Ready()) GTEST_SKIP() << "no pseudo-terminal for the sysop's keyboard";
    local.in.sysopKeys = &sysopKeys;
    sysopKeys.act = [this](Session& d, const std::string& key) {
      handled.push_back(key);
      codes.push_back(d.in.lastKeyCode);
    };
  }
  // Built after the base's t, which it is given; local is the session that reads this keyboard.
  testing::PtyDoor keyboard{t, testing::PtyDoor::Use::kKeyboard};
  Session& local = keyboard.session();
  testing::SysopKeysBy sysopKeys;
  std::vector<std::string> handled;
  std::vector<int> codes;
};

TEST_F(InputLineLocalTest, SysopKeysReachTheDispatchPointOnlyFromTheKeyboard) {
  // The same escape sequence from the sysop's keyboard reaches the dispatch as F10, while from the
  // caller it is text with its ESC dropped, so the line read is "[21~".
  ASSERT_TRUE(keyboard.Type("\x1b[21~"));  // F10 on an xterm
  t.SendCallerBytes("\x1b[21~\r");
  const InputResult input = InputLine(local, {});
  EXPECT_EQ(input.text, "[21~");
  EXPECT_EQ(handled, std::vector<std::string>{kF10});
  EXPECT_EQ(codes, std::vector<int>{static_cast<int>(SysopKeyCode::kF10)});
}

TEST_F(InputLineLocalTest, PlainLocalKeysTakePartInTheInput) {
  // Every local key also goes to the dispatch: the terminal's DEL arrives there as a backspace,
  // and the final Enter leaves lastKeyCode at 13.
  ASSERT_TRUE(keyboard.Type("hi\x7fo\r"));  // the terminal's Backspace sends DEL
  const InputResult input = InputLine(local, {});
  EXPECT_EQ(input.text, "ho");
  EXPECT_EQ(handled, (std::vector<std::string>{"h", "i", "\b", "o", "\r"}));
  EXPECT_EQ(local.in.lastKeyCode, 13);
}

// The sysop's keyboard never sends CP437 letters: its bytes above 127 stay ignored.
TEST_F(InputLineLocalTest, LocalBytesAboveAsciiIgnoredForAUtf8Caller) {
  local.in.callerTopLetter = Input::kUtf8TopLetter;
  // A UTF-8 é typed locally is two bytes above 127, and both are dropped even though the caller's
  // top letter is set for UTF-8.
  ASSERT_TRUE(keyboard.Type("a\xC3\xA9" "b\r"));
  EXPECT_EQ(InputLine(local, {}).text, "ab");
}

TEST_F(InputLineLocalTest, EscapeEndsAChatLineAtOnce) {
  local.in.InChat = true;
  // ESC in a chat ends the read at once, discarding the typed ab and sending no line end.
  ASSERT_TRUE(keyboard.Type("ab\x1b"));
  const InputResult chatLine = InputLine(local, {});
  EXPECT_TRUE(chatLine.ChatEnded());
  EXPECT_EQ(chatLine.text, "");
  EXPECT_EQ(t.TakeCallerBytes().find("\r\n"), std::string::npos);

  // Outside a chat ESC is no key for the input.
  local.in.InChat = false;
  // Outside a chat the ESC is dropped and the caller's Enter ends an empty line.
  ASSERT_TRUE(keyboard.Type("\x1b"));
  t.SendCallerBytes("\r");
  const InputResult line = InputLine(local, {});
  EXPECT_EQ(line.end, InputResult::End::kLine);
  EXPECT_EQ(line.text, "");
}

}  // namespace

namespace {

// The caller's waiting bytes go, the sysop's waiting keys, or both.
TEST(FlushInputTest, ChoiceOfWhatIsDiscarded) {
  struct Case {
    Flush what;
    bool callerKept;
    bool localKept;
  };
  // Each case has its own door with cc waiting on the caller's line and kk on the keyboard; after
  // the flush, the next byte or key of each shows whether it was kept.
  for (const Case& c : {Case{Flush::kCallerLine, false, true}, Case{Flush::kSysopKeys, true, false},
                        Case{Flush::kBoth, false, false}}) {
    testing::TestDoor t;
    testing::PtyDoor keyboard(t, testing::PtyDoor::Use::kKeyboard);
    if (!keyboard.Ready()) GTEST_SKIP() << "no pseudo-terminal for the sysop's keyboard";
    Session& session = keyboard.session();
    t.SendCallerBytes("cc");
    ASSERT_TRUE(keyboard.Type("kk"));
    FlushInput(session.in, session.out, c.what);
    EXPECT_EQ(session.in.line.SerialReadByte() == 'c', c.callerKept) << static_cast<int>(c.what);
    EXPECT_EQ(session.in.console.PollKey() == "k", c.localKept) << static_cast<int>(c.what);
  }
}

}  // namespace

}  // namespace tovrak
