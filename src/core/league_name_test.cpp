#include "core/league_name.h"

#include <gtest/gtest.h>

#include <string>

namespace tovrak {
namespace {

TEST(LeagueNameTest, NamesUpTo25CharactersStayAsTheyAre) {
  EXPECT_EQ(LeagueName("CASEY"), "CASEY");
  EXPECT_EQ(LeagueName("CASEY     "), "CASEY");
  EXPECT_EQ(LeagueName(std::string(25, 'X') + "     "), std::string(25, 'X'));
  EXPECT_EQ(OldLeagueName("CASEY  "), "CASEY");
}

TEST(LeagueNameTest, LongerNamesSharing25CharactersGetTwoNames) {
  const std::string haugh = LeagueName("BARTHOLOMEW FEATHERSTONEHAUGH");
  const std::string haxx = LeagueName("BARTHOLOMEW FEATHERSTONEHAXX ");
  ASSERT_EQ(haugh.size(), 25u);
  ASSERT_EQ(haxx.size(), 25u);
  EXPECT_EQ(haugh.substr(0, 24), "BARTHOLOMEW FEATHERSTONE");
  EXPECT_EQ(haxx.substr(0, 24), "BARTHOLOMEW FEATHERSTONE");
  EXPECT_NE(haugh, haxx);
  // The stated rule, FNV-1a of the name in capitals modulo 26, pinned: the
  // files of every BBS of a league must agree on it.
  EXPECT_EQ(haugh, "BARTHOLOMEW FEATHERSTONEa");
  EXPECT_EQ(haxx, "BARTHOLOMEW FEATHERSTONEs");
  // The check letter is lower case: never the 25th character of a name.
  EXPECT_TRUE(haugh.back() >= 'a' && haugh.back() <= 'z') << haugh;
  EXPECT_NE(haugh, OldLeagueName("BARTHOLOMEW FEATHERSTONEHAUGH"));
  EXPECT_EQ(LeagueName("bartholomew featherstonehaugh").back(), haugh.back());
  EXPECT_EQ(LeagueName("BARTHOLOMEW FEATHERSTONEHAUGH"), haugh);
}

TEST(LeagueNameTest, AFileNameStandsForItsPlayerByEitherRule) {
  const std::string name = "BARTHOLOMEW FEATHERSTONEHAUGH";
  EXPECT_TRUE(IsLeagueNameOf(LeagueName(name) + "  ", name));
  EXPECT_TRUE(IsLeagueNameOf("BARTHOLOMEW FEATHERSTONEH", name));
  EXPECT_FALSE(IsLeagueNameOf(LeagueName("BARTHOLOMEW FEATHERSTONEHAXX"), name));
  EXPECT_TRUE(IsLeagueNameOf("CASEY    ", "CASEY"));
  EXPECT_FALSE(IsLeagueNameOf("CASE", "CASEY"));
}

TEST(LeagueNameTest, ATypedNameFitsItsPlayer) {
  const std::string haugh = LeagueName("BARTHOLOMEW FEATHERSTONEHAUGH");
  EXPECT_TRUE(TypedNameFits("CASEY", "casey   "));
  EXPECT_FALSE(TypedNameFits("CASE", "CASEY"));
  EXPECT_TRUE(TypedNameFits("BARTHOLOMEW FEATHERSTONEH", haugh));
  EXPECT_TRUE(TypedNameFits("BARTHOLOMEW FEATHERSTONEX", haugh));
  EXPECT_FALSE(TypedNameFits("BARTHOLOMEW FEATHERSTONE", haugh));
  // A name of 25 capitals is matched whole.
  EXPECT_FALSE(TypedNameFits("BARTHOLOMEW FEATHERSTONEX", "BARTHOLOMEW FEATHERSTONEH"));
}

}  // namespace
}  // namespace tovrak
