#include "game/play_turns.h"

#include <string>

#include "game/banners.h"
#include "screen/display_text.h"
#include "testing/banner_area.h"
#include "testing/game_fixture.h"

namespace tovrak {
namespace {

using testing::BannerAreaClear;
using testing::kLoaded;
using testing::NoDrawSince;

// The bunt and steal turns: the menu, the keys read, and the play shown.
class PlayTurnsTest : public testing::GameTest {
 protected:
  void Start(int inning, int bases, int outs) {
    s = testing::HalfInning(inning, bases, outs);
    ClearBannerArea(t.session().out);
    t.TakeCallerBytes();
    sleptBefore = t.clock().SleptMs();
  }
  int64_t Slept() { return t.clock().SleptMs() - sleptBefore; }
  std::string StealMenu() {
    return t.ScreenText(17, 42, 52) + "|" + t.ScreenText(18, 42, 52) + "|" + t.ScreenText(19, 42, 52);
  }

  int64_t sleptBefore = 0;
};

// No bunt with 2 outs or empty bases: no menu, no key.
TEST_F(PlayTurnsTest, BuntNotAllowed) {
  for (auto [bases, outs] : {std::pair{0, 0}, {kFirst, 2}, {kThird, 2}}) {
    Start(6, bases, outs);
    Mark(17, 42);
    Bunt(game, NoKeys());
    EXPECT_EQ(reads, 0) << bases << "/" << outs;
    EXPECT_TRUE(Marked(17, 42));
    EXPECT_EQ(t.TakeCallerBytes(), "");
  }
}

// The menu offers the sacrifice and the squeeze by the bases.
TEST_F(PlayTurnsTest, BuntMenuOffers) {
  struct Case {
    int bases;
    std::string sacrifice, squeeze;
  };
  const Case cases[] = {
      {kFirst, "1-Sacrifice", "  Squeeze"},           {kSecond, "1-Sacrifice", "  Squeeze"},
      {kFirst | kSecond, "1-Sacrifice", "  Squeeze"}, {kFirst | kThird, "1-Sacrifice", "2-Squeeze"},
      {kThird, "  Sacrifice", "2-Squeeze"},           {kSecond | kThird, "  Sacrifice", "2-Squeeze"},
      {kLoaded, "  Sacrifice", "2-Squeeze"},
  };
  for (const Case& c : cases) {
    Start(6, c.bases, 1);
    std::string menu;
    Bunt(game, [&](Game&) {
      menu = t.ScreenText(17, 42, 52) + "|" + t.ScreenText(18, 42, 50) + "|" + t.ScreenText(20, 43, 50);
      return std::string();
    });
    EXPECT_EQ(menu, c.sacrifice + "|" + c.squeeze + "|Choice: ") << c.bases;
  }
  EXPECT_EQ(t.ScreenAttr(17, 42), 0x07);  // ENTER cleared the menu again
}

// ENTER: nothing happens and the menu goes.
TEST_F(PlayTurnsTest, BuntEnterDoesNothing) {
  Start(6, kFirst | kThird, 1);
  const RandomGenerator before = random;
  Bunt(game, Keys({""}));
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(Bases(s), kFirst | kThird);
  EXPECT_EQ(s.outs, 1);
  EXPECT_TRUE(BannerAreaClear(t));
  EXPECT_TRUE(NoDrawSince(before, random));
}

// A key other than ENTER, 1 or 2 shows the menu again; the counts stay as they were.
TEST_F(PlayTurnsTest, BuntOtherKeysShowTheMenuAgain) {
  Start(6, kFirst, 0);
  const RandomGenerator before = random;
  Bunt(game, Keys({"A", "0", "3", "9", "+", ""}));
  EXPECT_EQ(reads, 6);
  EXPECT_EQ(Bases(s), kFirst);
  EXPECT_EQ(s.outs, 0);
  EXPECT_EQ(s.userRuns, 0);
  EXPECT_TRUE(NoDrawSince(before, random));

  Start(6, kFirst, 0);
  NextDraw(3, 1);  // the bunt succeeds
  Bunt(game, Keys({"X", "1"}));
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(Bases(s), kSecond);
  EXPECT_EQ(s.outs, 1);
  EXPECT_EQ(t.ScreenText(4, 58, 58), "1");
  EXPECT_EQ(Slept(), 2000);
}

// The sacrifice where it is not offered: the message, two seconds, back to the turn.
TEST_F(PlayTurnsTest, SacrificeNotOffered) {
  Start(6, kSecond | kThird, 0);
  const RandomGenerator before = random;
  Bunt(game, Keys({"1"}));
  EXPECT_NE(t.TakeCallerBytes().find(" INVALID CHOICE ! "), std::string::npos);
  EXPECT_EQ(Slept(), 2000);
  EXPECT_EQ(Bases(s), kSecond | kThird);
  EXPECT_TRUE(NoDrawSince(before, random));
}

// A run scored in the turn leaves the next read echoing in the caller's colour.
TEST_F(PlayTurnsTest, RunScoredSetsTheEchoColour) {
  struct Case {
    bool steal;
    int bases, draw, draws;
    int echo;
  };
  const Case cases[] = {
      {true, kThird, 2, 5, 13},   // home stolen
      {true, kThird, 0, 5, 15},   // caught
      {false, kThird, 1, 3, 13},  // squeeze
      {false, kThird, 0, 3, 15},  // squeeze out
  };
  for (const Case& c : cases) {
    Start(6, c.bases, 0);
    game.echoColour = 15;
    NextDraw(c.draws, c.draw);
    if (c.steal) {
      StealBase(game, Keys({"3"}));
    } else {
      Bunt(game, Keys({"2"}));
    }
    EXPECT_EQ(game.echoColour, c.echo) << c.steal << " " << c.draw;
  }
}

TEST_F(PlayTurnsTest, NoRunnerNoSteal) {
  Start(2, 0, 0);
  Mark(17, 42);
  StealBase(game, NoKeys());
  EXPECT_EQ(reads, 0);
  EXPECT_TRUE(Marked(17, 42));
}

// The menu numbers exactly the steals on offer.
TEST_F(PlayTurnsTest, StealMenuOffers) {
  struct Case {
    int bases;
    std::string menu;
  };
  const Case cases[] = {
      {kFirst, "1) 2nd Base|   3rd Base|   Home    "},
      {kSecond, "   2nd Base|2) 3rd Base|   Home    "},
      {kThird, "   2nd Base|   3rd Base|3) Home    "},
      {kFirst | kSecond, "   2nd Base|2) 3rd Base|   Home    "},
      {kFirst | kThird, "1) 2nd Base|   3rd Base|3) Home    "},
      {kSecond | kThird, "   2nd Base|   3rd Base|3) Home    "},
      {kLoaded, "   2nd Base|   3rd Base|3) Home    "},
  };
  for (const Case& c : cases) {
    Start(2, c.bases, 0);
    StealBase(game, Keys({""}));
    EXPECT_EQ(StealMenu(), c.menu) << c.bases;
  }
  EXPECT_EQ(t.ScreenText(20, 43, 50), "Choice: ");
  EXPECT_EQ(t.ScreenAttr(20, 43), 0x0C);
}

// A key that is no offered choice changes nothing and leaves the menu up.
TEST_F(PlayTurnsTest, StealChoicesNotOfferedDoNothing) {
  for (const char* key : {"1", "3", "0", "4", "A", "-", ""}) {
    Start(2, kFirst | kSecond, 1);
    const RandomGenerator before = random;
    StealBase(game, Keys({key}));
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(Bases(s), kFirst | kSecond) << key;
    EXPECT_EQ(s.outs, 1) << key;
    EXPECT_EQ(StealMenu(), "   2nd Base|2) 3rd Base|   Home    ") << key;
    EXPECT_TRUE(NoDrawSince(before, random)) << key;
  }
}

// The steal played: the runner moves and the banner shows for two seconds.
TEST_F(PlayTurnsTest, StealPlayed) {
  Start(2, kFirst, 0);
  NextDraw(5, 0);
  StealBase(game, Keys({"1"}));
  EXPECT_EQ(Bases(s), kSecond);
  EXPECT_EQ(t.ScreenText(17, 34, 44), "    Base   ");
  EXPECT_EQ(t.screen().At(8, 14).ch, 2);
  EXPECT_EQ(Slept(), 2000);
}

}  // namespace
}  // namespace tovrak
