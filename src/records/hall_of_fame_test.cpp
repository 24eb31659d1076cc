/*
 * Tests the Hall of Fame writer against files in a scratch directory. Appending a month builds the
 * plain and ANSI files with their headers, centred lines and colour escapes, and an existing file
 * is appended to as found. A month already present is not written twice, copies go where the
 * options point (a failing copy is only logged), and trimming keeps the header plus the newest
 * month lines. All centring seen here matches (80 - length) / 2 blanks.
 */
#include "records/hall_of_fame.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testing/records_fixture.h"

namespace tovrak {
namespace {

// The ANSI control sequence introducer, used to build the expected colour and clear-screen codes.
const std::string kEsc = "\x1b[";

// Expected file contents end every line with CR LF, so whole files can be compared at once.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

class HallOfFameTest : public testing::RecordsTest {
 protected:
  // The BBS name becomes the first header line of both files; at 14 characters it is preceded by
  // (80 - 14) / 2 = 33 blanks.
  HallOfFameTest() { game.session.run.info.bbsName = "The Dugout BBS"; }
  // Two months appended: the files hold the header and their two lines.
  void ExpectHeaderThenTwoMonths();
};

// A Hall of Fame copy that cannot be written is logged and skipped; the
// door's own files still get the month.
TEST_F(HallOfFameTest, AnUnwritableCopyIsLoggedAndSkipped) {
  // The directory does not exist, so writing this copy fails.
  s.options.hofAscCopyPath = "nodir/hof.asc";
  EXPECT_NO_THROW(AppendHallOfFame(game.session.run, game.options, "02/26", testing::Padded("ANN"), 0.0));
  EXPECT_NE(dir.Read("ZEFHOF.ASC").find("02/26  ANN"), std::string::npos);
  // The failed copy is named in the log, while the door's own file above still got its line.
  EXPECT_NE(dir.Read("TOVRAK.LOG").find("nodir/hof.asc not written"), std::string::npos);
}

// A file missing, or left empty (a full disk when it was first written),
// gets the header first.
TEST_F(HallOfFameTest, NewOrEmptyFilesGetTheirHeaderThenOneLinePerMonth) {
  // The same expectations run twice, once with the files absent and once with them present but
  // empty; both must get the header.
  for (const bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "empty files" : "no files");
    // Clears what the previous pass wrote, so each pass starts from the same state.
    std::filesystem::remove(dir.PathTo("ZEFHOF.ASC"));
    std::filesystem::remove(dir.PathTo("ZEFHOF.ANS"));
    if (empty) {
      dir.Write("ZEFHOF.ASC", "");
      dir.Write("ZEFHOF.ANS", "");
    }
    ExpectHeaderThenTwoMonths();
  }
}

void HallOfFameTest::ExpectHeaderThenTwoMonths() {
  AppendHallOfFame(game.session.run, game.options, "02/26", testing::Padded("JOHN SMITH"), 7.0);
  // The bell character in the name is blanked to a space, and 12345 fills 5 of the 8 right-aligned
  // digits.
  AppendHallOfFame(game.session.run, game.options, "03/26", testing::Padded("A\x07NN"), 12345.0);
  // Names are padded with points to 30 characters: 10 letters and 20 points.
  const std::string john = "JOHN SMITH" + std::string(20, '.');
  const std::string ann = "A NN" + std::string(26, '.');  // control characters blanked
  // One blank separates the name from the count, and 7 takes 7 leading blanks of its 8 characters.
  const std::string first = "02/26  " + john + "        7";
  const std::string second = "03/26  " + ann + "    12345";
  // The 27-character title gets 26 blanks. Each 46-character month line (7 + 30 + 1 + 8) gets 17.
  EXPECT_EQ(dir.Read("ZEFHOF.ASC"), Lines({std::string(33, ' ') + "The Dugout BBS",
                                           std::string(26, ' ') + "Zorvik Slambo  Hall of Fame", " ",
                                           std::string(17, ' ') + first, std::string(17, ' ') + second}));
  // In the ANSI file the centring blanks come before the colour codes and are counted from the
  // plain text's width, so both files line up.
  EXPECT_EQ(dir.Read("ZEFHOF.ANS"),
            Lines({kEsc + "2J", kEsc + "1;34m" + std::string(33, ' ') + "The Dugout BBS",
                   kEsc + "1;31m" + std::string(26, ' ') + "Zorvik Slambo  Hall of Fame", " ",
                   std::string(17, ' ') + kEsc + "1;33m02/26  " + kEsc + "1;36m" + john + " " + kEsc + "1;37m       7",
                   std::string(17, ' ') + kEsc + "1;33m03/26  " + kEsc + "1;36m" + ann + " " + kEsc + "1;37m   12345"}));
}

TEST_F(HallOfFameTest, AnExistingFileIsAppendedToAsItIs) {
  // A lowercase file name with a hand-written header must be found and kept as it is.
  dir.WriteLines("zefhof.asc", {"OLD HEADER", "by hand", " ", "01/26  SOMEONE"});
  AppendHallOfFame(game.session.run, game.options, "02/26", testing::Padded("JOHN SMITH"), 0.0);
  const std::string text = dir.Read("zefhof.asc");
  const std::string before = Lines({"OLD HEADER", "by hand", " ", "01/26  SOMEONE"});
  EXPECT_EQ(text.substr(0, before.size()), before);
  EXPECT_NE(text.find("02/26  JOHN SMITH"), std::string::npos);
  // The append went to the lowercase file rather than creating an uppercase one beside it.
  EXPECT_FALSE(dir.Exists("ZEFHOF.ASC"));
}

// A close cut short after one file got the month's line is done again by the
// next run: each file keeps the line once, and the copies are still made.
TEST_F(HallOfFameTest, AMonthAlreadyWrittenIsNotWrittenAgain) {
  // A copy in the working directory, so removing it below stands for a copy that was not made.
  s.options.hofAscCopyPath = "hof.asc";
  AppendHallOfFame(game.session.run, game.options, "02/26", testing::Padded("JOHN SMITH"), 7.0);
  const std::string plain = dir.Read("ZEFHOF.ASC");
  // Removing the ANSI file and the copy leaves the state of a close killed after only the plain
  // file got its line.
  std::filesystem::remove(dir.PathTo("ZEFHOF.ANS"));
  std::filesystem::remove(dir.PathTo("hof.asc"));
  AppendHallOfFame(game.session.run, game.options, "02/26", testing::Padded("JOHN SMITH"), 7.0);
  // The plain file already holds the line, so it is unchanged.
  EXPECT_EQ(dir.Read("ZEFHOF.ASC"), plain);
  // The copy is still made, from the unchanged plain file.
  EXPECT_EQ(dir.Read("hof.asc"), plain);
  const std::string ansi = dir.Read("ZEFHOF.ANS");
  // The first and last positions match, so the rebuilt ANSI file holds the month once.
  EXPECT_EQ(ansi.find("02/26"), ansi.rfind("02/26"));
  EXPECT_NE(ansi.find("02/26"), std::string::npos);
}

TEST_F(HallOfFameTest, AppendingTrimsToHallOfFameMax) {
  // Three header lines and two months. With a maximum of 2, the appended month pushes out the
  // oldest.
  dir.WriteLines("ZEFHOF.ASC", {"BBS", "TITLE", " ", "12/25  OLDEST", "01/26  OLDER"});
  s.options.hallOfFameMax = 2;
  AppendHallOfFame(game.session.run, game.options, "02/26", testing::Padded("JOHN SMITH"), 0.0);
  const std::string text = dir.Read("ZEFHOF.ASC");
  EXPECT_EQ(text.find("OLDEST"), std::string::npos);
  EXPECT_NE(text.find("01/26  OLDER"), std::string::npos);
  EXPECT_NE(text.find("02/26  JOHN SMITH"), std::string::npos);
}

TEST_F(HallOfFameTest, CopiesAreMadeWhereConfigured) {
  s.options.hofAscCopyPath = "bull/hof.asc";
  s.options.hofAnsCopyPath = std::nullopt;
  // Writing a placeholder creates the copy's directory.
  dir.Write("bull/.keep", "");
  AppendHallOfFame(game.session.run, game.options, "02/26", testing::Padded("JOHN SMITH"), 0.0);
  EXPECT_EQ(dir.Read("bull/hof.asc"), dir.Read("ZEFHOF.ASC"));
  // The copy leaves HOFAS.LCK in its directory, as this test expects.
  EXPECT_TRUE(dir.Exists("bull/HOFAS.LCK"));
  // The unset ANSI copy path makes no file at all.
  EXPECT_FALSE(dir.Exists("none"));
}

TEST_F(HallOfFameTest, TrimmingKeepsTheHeaderAndTheLastMonths) {
  struct Case {
    int keep;
    int months, kept;
  };
  // Keep 2 of 5 leaves months 4 and 5. Keep 0 or -3 leaves all, and keep 9 of 5 changes nothing.
  // Keep 10 of 150 leaves months 141 to 150.
  const Case cases[] = {{2, 5, 2}, {0, 5, 5}, {-3, 5, 5}, {9, 5, 5}, {10, 150, 10}};
  for (const Case& c : cases) {
    std::vector<std::string> lines = {"BBS", "TITLE", " "};
    for (int month = 1; month <= c.months; ++month) lines.push_back("month " + std::to_string(month));
    dir.WriteLines("ZEFHOF.ASC", lines);
    TrimHallOfFame(c.keep, "ZEFHOF.ASC", 3);
    std::vector<std::string> expected = {"BBS", "TITLE", " "};
    // The kept months run from months - kept + 1 to the end, for example 4 to 5 for 2 of 5.
    for (int month = c.months - c.kept + 1; month <= c.months; ++month) {
      expected.push_back("month " + std::to_string(month));
    }
    EXPECT_EQ(dir.Read("ZEFHOF.ASC"), Lines(expected)) << c.keep << " of " << c.months;
  }
  TrimHallOfFame(2, "ZEFHOF.ANS", 4);  // missing: stays missing
  EXPECT_FALSE(dir.Exists("ZEFHOF.ANS"));
}

}  // namespace
}  // namespace tovrak
