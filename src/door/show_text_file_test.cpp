#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "door/input_line.h"
#include "testing/input_door.h"
#include "testing/temp_dir.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

const std::string kLineEnd("\0\r\n", 3);

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

class ShowTextFileTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::PrepareForInput(session.run); }
  // A file of `count` lines "Line 1", "Line 2" ...
  void WriteNumberedLines(const std::string& name, int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) lines.push_back("Line " + std::to_string(i));
    dir.WriteLines(name, lines);
  }
  bool ScreenHasRowStarting(const std::string& text) {
    for (int row = 1; row <= 23; ++row) {
      if (t.ScreenText(row, 1, static_cast<int>(text.size())) == text) return true;
    }
    return false;
  }

  testing::TempWorkDir dir;
  testing::TestDoor t;
  Session& session = t.session();
};

TEST_F(ShowTextFileTest, MissingFile) {
  ASSERT_EQ(mkdir(dir.PathTo("adir").c_str(), 0755), 0);
  for (const std::string name : {"  nothing.txt  ", "   ", "adir"}) {
    testing::TestDoor fresh;
    ShowTextFile(fresh.session(), name, true, true);
    EXPECT_NE(fresh.TakeCallerBytes().find("File not found!\x1b[0m\a\r\n"), std::string::npos) << name;
    // Centred on the row below: 15 characters from column 32.
    EXPECT_EQ(fresh.ScreenText(2, 32, 46), "File not found!") << name;
    EXPECT_EQ(fresh.ScreenAttr(2, 32), 0x0C);
    EXPECT_EQ(fresh.clock().SleptMs(), 2000) << name;
  }
}

// Pages of 21 lines with a prompt after each; ENTER goes on, E stops.
TEST_F(ShowTextFileTest, FortyFiveLinesInThreePages) {
  WriteNumberedLines("HELP.TXT", 45);
  t.SendCallerBytes("\r\r\r");
  ShowTextFile(session, "help.txt", true, true);
  const std::string sent = t.TakeCallerBytes();
  for (int i = 1; i <= 45; ++i) EXPECT_EQ(Count(sent, "Line " + std::to_string(i) + kLineEnd), 1u) << i;
  EXPECT_EQ(Count(sent, "\x1b[23;19f"), 2u);  // the page prompts
  EXPECT_EQ(Count(sent, "\x1b[23;26f"), 1u);  // the pause at the end
  EXPECT_EQ(Count(sent, "\x1b[2J"), 3u);
  EXPECT_LT(sent.find("Line 21" + kLineEnd), sent.find("\x1b[23;19f"));
  EXPECT_GT(sent.find("Line 22" + kLineEnd), sent.find("\x1b[23;19f"));
  EXPECT_TRUE(ScreenHasRowStarting("Line 43"));
  EXPECT_EQ(session.in.line.SerialReadByte(), std::nullopt);  // every Enter was taken
}

TEST_F(ShowTextFileTest, EAtTheFirstPromptStops) {
  WriteNumberedLines("HELP.TXT", 45);
  for (const std::string exitKey : {"E", "e"}) {
    testing::TestDoor fresh;
    testing::PrepareForInput(fresh.session().run);
    fresh.SendCallerBytes(exitKey + "\r");
    ShowTextFile(fresh.session(), "HELP.TXT", true, true);
    const std::string sent = fresh.TakeCallerBytes();
    EXPECT_NE(sent.find("Line 21" + kLineEnd), std::string::npos) << exitKey;
    EXPECT_EQ(sent.find("Line 22"), std::string::npos) << exitKey;
    EXPECT_EQ(Count(sent, "\x1b[23;19f"), 1u) << exitKey;
    EXPECT_EQ(fresh.session().in.line.SerialReadByte(), std::nullopt) << exitKey;
  }
}

// Without the clear the text starts at the top; the name is found whatever
// its case and the blanks around it, and lines are sent as they are.
TEST_F(ShowTextFileTest, PlainLinesAsTheyAre) {
  dir.WriteLines("NOTES.TXT", {"one", "\x1b[1;31mtwo\x01"});
  session.out.CurRow = 9;
  ShowTextFile(session, " notes.txt ", false, false);
  EXPECT_EQ(t.TakeCallerBytes(), "\x1b[1;1f\x1b[1;37;40m\x1b[0m" + std::string("one") + kLineEnd +
                                     "\x1b[1;31mtwo\x01" + kLineEnd);
  EXPECT_EQ(session.out.CurRow, 3);
  EXPECT_EQ(session.out.CurCol, 1);
}

// A file that moves the cursor is an ANSI screen: sent whole.
TEST_F(ShowTextFileTest, CursorMovingScreenIsSentWhole) {
  std::vector<std::string> lines;
  for (int i = 1; i <= 12; ++i) lines.push_back("Row " + std::to_string(i) + (i == 10 ? "\x1b[s" : ""));
  dir.WriteLines("TITLE.ANS", lines);
  std::string joined;
  for (const std::string& line : lines) joined += line;
  ShowTextFile(session, "TITLE.ANS", false, true);
  const std::string sent = t.TakeCallerBytes();
  const std::string clearAndHome = "\x1b[2J\x1b[1;1f";
  const size_t clear = sent.find(clearAndHome);
  ASSERT_NE(clear, std::string::npos);
  EXPECT_EQ(sent.substr(clear + clearAndHome.size()), joined + std::string(1, '\0'));
  EXPECT_EQ(session.out.CurRow, 12);
  EXPECT_TRUE(ScreenHasRowStarting("Row 1Row 2Row 3"));
}

}  // namespace
}  // namespace tovrak
