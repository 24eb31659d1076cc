#include "screen/display_text.h"

#include <gtest/gtest.h>

#include "testing/run_events_spy.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

const std::string E = "\x1b";

class DisplayTextTest : public ::testing::Test {
 protected:
  testing::TestDoor t;
  Output& out = t.session().out;
};

// Basic: position, colour, text and reset in one piece.
TEST_F(DisplayTextTest, SendsPositionColourTextAndReset) {
  DisplayText(out, "Hello", {.fg = 14, .bg = 1, .row = 5, .col = 10});
  EXPECT_EQ(t.TakeCallerBytes(), E + "[5;10f" + E + "[1;33;44mHello" + E + "[0m");
  EXPECT_EQ(out.CurRow, 5);
  EXPECT_EQ(out.CurCol, 15);
  EXPECT_EQ(t.ScreenText(5, 10, 14), "Hello");
  EXPECT_EQ(t.ScreenAttr(5, 10), 0x1E);
}

// Blink: dim colours get attribute 5, bright ones the sequence twice.
TEST_F(DisplayTextTest, BlinkingBaseColour) {
  struct Case {
    int fg;
    std::string sequence;
  };
  for (const Case& c : {Case{3, E + "[5;36;40m"}, Case{11, E + "[1;36;40m" + E + "[5;36;40m"}}) {
    DisplayText(out, "x", {.fg = c.fg, .blink = true, .row = 1, .col = 1});
    EXPECT_EQ(t.TakeCallerBytes(), E + "[1;1f" + c.sequence + "x" + E + "[0m") << "fg " << c.fg;
  }
  EXPECT_EQ(t.ScreenAttr(1, 1), 0x8B);
}

// Markup: a dim segment, its colour, and the call's colour back after it.
TEST_F(DisplayTextTest, DimMarkedSegment) {
  DisplayText(out, "A*@b@c", {.fg = 7, .bg = 0, .row = 2, .col = 1, .colourCodes = true});
  EXPECT_EQ(t.TakeCallerBytes(), E + "[2;1f" + E + "[0;37;40mA" + E + "[0m" + E + "[0;36;40mb" + E + "[0m" + E +
                                     "[0;37;40mc" + E + "[0m");
  EXPECT_EQ(out.CurCol, 4);
  EXPECT_EQ(t.ScreenText(2, 1, 4), "Abc ");
  EXPECT_EQ(t.ScreenAttr(2, 2), 0x03);
  EXPECT_EQ(t.ScreenAttr(2, 3), 0x07);
}

TEST_F(DisplayTextTest, BlinkingBrightSegmentInsideText) {
  DisplayText(out, " Press (%}ENTER}) to Continue ", {.fg = 12, .row = 23, .centre = true, .colourCodes = 1});
  const std::string sent = t.TakeCallerBytes();
  EXPECT_NE(sent.find(E + "[0m" + E + "[1;37;40m" + E + "[5;37;40mENTER" + E + "[0m" + E + "[1;31;40m) to"),
            std::string::npos)
      << sent;
  // The visible text is 27 characters: centred from column 26.
  EXPECT_EQ(sent.substr(0, 8), E + "[23;26f");
  EXPECT_EQ(t.ScreenText(23, 26, 52), " Press (ENTER) to Continue ");
}

// Markup: what is shown as typed and counted in the length.
TEST_F(DisplayTextTest, UnpairedMarkersAndMarkupOff) {
  struct Case {
    std::string text;
    bool colourCodes;
    std::string plain;
  };
  const Case cases[] = {
      {"a@b", true, "a@b"},          // a lone marker is an ordinary character
      {"x^y^z", false, "x^y^z"},      // markup off: markers as typed
      {"%}no partner", true, "no partner"},  // a modifier drops its marker even without a partner
      {"{A}{B}", true, "AB"},        // "{A}{" is a segment, and the "}" pair inside it another
  };
  for (const Case& c : cases) {
    t.session().run.info.colourOn = false;
    DisplayText(out, c.text, {.row = 3, .col = 1, .colourCodes = c.colourCodes});
    const std::string sent = t.TakeCallerBytes();
    const std::string& expectedPlain = c.plain;
    EXPECT_EQ(sent, E + "[3;1f" + expectedPlain + E + "[0m") << c.text;
    EXPECT_EQ(out.CurCol, std::min(80, 1 + static_cast<int>(expectedPlain.size()))) << c.text;
  }
}

// Monochrome and plain terminals.
TEST_F(DisplayTextTest, MonochromeSendsPositionAndPlainCopy) {
  t.session().run.info.colourOn = false;
  DisplayText(out, "Go ^now^", {.fg = 12, .row = 4, .col = 2, .colourCodes = true});
  EXPECT_EQ(t.TakeCallerBytes(), E + "[4;2fGo now" + E + "[0m");
}

TEST_F(DisplayTextTest, WithoutAnsiOnlyThePlainCopyIsSent) {
  t.session().run.info.ansiOn = false;
  DisplayText(out, "Hi ^there^", {.fg = 12, .bell = true, .row = 9, .col = 5, .colourCodes = true});
  EXPECT_EQ(t.TakeCallerBytes(), "Hi there\a");
  // The local cursor moved; the local screen shows the plain text there.
  EXPECT_EQ(t.ScreenText(9, 5, 12), "Hi there");
}

// Positions: centring, clamping, keeping.
TEST_F(DisplayTextTest, CentringAndClamping) {
  struct Case {
    std::string text;
    TextOptions options;
    int row, col;
  };
  const Case cases[] = {
      {std::string(20, 'x'), {.row = 1, .centre = true}, 1, 30},
      {std::string(79, 'x'), {.row = 1, .centre = true}, 1, 1},
      {std::string(80, 'x'), {.row = 1, .centre = true}, 1, 1},
      {"r", {.row = 30, .col = 90}, 23, 80},
      {"k", {.row = 7, .col = 0}, 7, 80},  // column kept from the case before
  };
  for (const Case& c : cases) {
    DisplayText(out, c.text, c.options);
    const std::string sent = t.TakeCallerBytes();
    const std::string position = E + "[" + std::to_string(c.row) + ";" + std::to_string(c.col) + "f";
    EXPECT_EQ(sent.substr(0, position.size()), position) << c.text.size();
  }
}

TEST_F(DisplayTextTest, CaseChange) {
  struct Case {
    CaseMode mode;
    std::string shown;
  };
  for (const Case& c : {Case{CaseMode::kUpper, "MIXED 1"}, Case{CaseMode::kLower, "mixed 1"}, Case{CaseMode::kKeep, "MiXed 1"}}) {
    DisplayText(out, "MiXed 1", {.row = 1, .col = 1, .caseMode = c.mode});
    EXPECT_EQ(t.TakeCallerBytes(), E + "[1;1f" + E + "[1;37;40m" + c.shown + E + "[0m");
    EXPECT_EQ(t.ScreenText(1, 1, 7), c.shown);
  }
}

TEST_F(DisplayTextTest, BellGoesToTheCallerOnly) {
  DisplayText(out, "", {.fg = 7, .bell = true, .row = 1, .col = 1});
  EXPECT_EQ(t.TakeCallerBytes(), E + "[1;1f" + E + "[0;37;40m" + E + "[0m\a");
}

TEST_F(DisplayTextTest, LocalRunSendsNothing) {
  out.localArgument = true;
  DisplayText(out, "local", {.row = 1, .col = 1, .newLine = true});
  EXPECT_EQ(t.TakeCallerBytes(), "");
  EXPECT_EQ(t.ScreenText(1, 1, 5), "local");
}

// ClearScreen: the background, normalised and returned.
TEST_F(DisplayTextTest, ClearScreenNormalisesItsColour) {
  struct Case {
    int colour, normalised;
  };
  for (const Case& c : {Case{12, 4}, Case{40, 0}, Case{3, 3}, Case{17, 1}, Case{27, 3}}) {
    DisplayText(out, "junk", {.row = 5, .col = 5});
    t.TakeCallerBytes();
    EXPECT_EQ(ClearScreen(out, c.colour), c.normalised);
    const int ansiBackground[] = {40, 44, 42, 46, 41, 45, 43, 47};
    const std::string background = std::to_string(ansiBackground[c.normalised]);
    EXPECT_EQ(t.TakeCallerBytes(), E + "[1;37;" + background + "m" + E + "[2J" + E + "[1;1f") << c.colour;
    EXPECT_EQ(t.ScreenText(5, 5, 8), "    ");
    EXPECT_EQ(t.ScreenAttr(5, 5), 0x0F | (c.normalised << 4));
    EXPECT_EQ(out.CurRow, 1);
    EXPECT_EQ(out.CurCol, 1);
  }
}

// The run redraws what it keeps on the screen (its status rows) after each
// clear: the output path tells it once the screen is clear.
TEST_F(DisplayTextTest, ClearScreenTellsTheRun) {
  testing::RunEventsSpy run;
  Output spied(out.console, out.line, t.session().run.info.ansiOn, t.session().run.info.colourOn, run);
  run.onClear = [&] { EXPECT_EQ(t.ScreenText(5, 5, 8), "    "); };
  DisplayText(spied, "junk", {.row = 5, .col = 5});
  ClearScreen(spied, 0);
  EXPECT_EQ(run.cleared, 1);
}

TEST_F(DisplayTextTest, ClearScreenWithoutAnsiSendsFormFeed) {
  t.session().run.info.ansiOn = false;
  ClearScreen(out, 0);
  EXPECT_EQ(t.TakeCallerBytes(), "\f");
}

}  // namespace
}  // namespace tovrak
