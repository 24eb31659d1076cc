#include "door/input_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "door/input_line.h"
#include "testing/input_door.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

// The editor as InputLine drives it, from the caller's keys, on a line that
// starts at row 1, column 1.
class InputEditorTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::PrepareForInput(session.run); }
  std::string Input(const std::string& keys, const InputOptions& options = {}) {
    t.SendCallerBytes(keys);
    const InputResult input = InputLine(session, options);
    return input.text;
  }

  testing::TestDoor t;
  Session& session = t.session();
  const std::string a74 = std::string(74, 'a');
};

// Word wrap: the character echoed in column 79 brings the cursor to column 80.
TEST_F(InputEditorTest, TheLastWordMovesToTheNextLine) {
  EXPECT_EQ(Input(a74 + " bbbbcc\r"), a74 + " bbbbcc");
  EXPECT_EQ(t.ScreenText(1), a74 + std::string(6, ' '));
  EXPECT_EQ(t.ScreenText(2, 1, 7), "bbbbcc ");
  EXPECT_EQ(session.out.CurRow, 3);
}

TEST_F(InputEditorTest, ALineWithoutBlanksStaysInColumn80) {
  const std::string x85(85, 'x');
  EXPECT_EQ(Input(x85 + "\r"), x85);
  EXPECT_EQ(t.ScreenText(1), std::string(80, 'x'));
  EXPECT_EQ(t.ScreenText(2, 1, 1), " ");
}

TEST_F(InputEditorTest, BackspacingThroughTheStartBringsThePreviousLineBack) {
  // Four DELs empty the second line, the fifth takes the blank after the a's.
  EXPECT_EQ(Input(a74 + " bbbb" + std::string(5, '\x7f') + "c\r"), a74 + "c");
  EXPECT_EQ(t.ScreenText(1), a74 + "c" + std::string(5, ' '));
  EXPECT_EQ(t.ScreenText(2, 1, 4), "    ");
  EXPECT_EQ(session.out.CurRow, 2);
}

TEST_F(InputEditorTest, APreviousLineComesBackAtThePromptsEnd) {
  // The first line began after the prompt, in column 6, so its end is found from there.
  const std::string words = std::string(60, 'a') + " " + std::string(13, 'b');
  EXPECT_EQ(Input(words + std::string(14, '\x7f') + "c\r", {.prompt = "Say: "}), std::string(60, 'a') + "c");
  EXPECT_EQ(t.ScreenText(1, 1, 67), "Say: " + std::string(60, 'a') + "c ");
}

// Long inputs: on a line in memory, since the echo of every key is a write
// of its own.
size_t Bells(const std::string& sent) {
  size_t bells = 0;
  for (char ch : sent) bells += ch == '\a' ? 1 : 0;
  return bells;
}

TEST_F(InputEditorTest, TwentyFinishedLinesAtMost) {
  // Each wrapped line of "abcd " words keeps 75 characters; the 21st line
  // fills to column 79 and then only rings the bell.
  std::string typed;
  for (int i = 0; i < 400; ++i) typed += "abcd ";
  testing::MemoryLineDoor memory(t, typed + "\r");
  const InputResult input = InputLine(memory.session(), {});
  const size_t kept = 20 * 75 + 79;
  EXPECT_EQ(input.text, typed.substr(0, kept));
  EXPECT_EQ(Bells(memory.Sent()), typed.size() - kept);
  // Rows 1 to 21, column 80 of the last one never written.
  EXPECT_EQ(t.ScreenText(21), typed.substr(0, 79) + " ");
  EXPECT_EQ(t.ScreenText(22), std::string(80, ' '));
}

TEST_F(InputEditorTest, AnUnlimitedFieldWithoutEchoIsBounded) {
  testing::MemoryLineDoor memory(t, std::string(2000, 'x') + "\r");
  const InputResult input = InputLine(memory.session(), {.echo = false});
  EXPECT_EQ(input.text, std::string(InputEditor::kMaxTaken, 'x'));
  EXPECT_EQ(Bells(memory.Sent()), 2000 - InputEditor::kMaxTaken);
}

}  // namespace
}  // namespace tovrak
