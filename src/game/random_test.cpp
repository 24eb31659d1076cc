#include "game/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace tovrak {
namespace {

std::vector<int> Draws(RandomGenerator& random) {
  std::vector<int> draws;
  for (int i = 0; i < 32; ++i) draws.push_back(random.Draw(10));
  return draws;
}

// Seeded from the system's entropy, two generators play different dice; a
// test seed plays the same dice every time, and the draws are the engine's.
TEST(RandomGeneratorTest, EntropyGivesEachRunItsOwnDiceATestSeedTheSame) {
  RandomGenerator first;
  RandomGenerator second;
  first.SeedFromEntropy();
  second.SeedFromEntropy();
  EXPECT_NE(Draws(first), Draws(second));

  RandomGenerator pinned;
  RandomGenerator again;
  pinned.SeedExactly(7);
  again.SeedExactly(7);
  EXPECT_EQ(Draws(pinned), Draws(again));
  std::mt19937 engine(7);
  pinned.SeedExactly(7);
  const double expected = std::generate_canonical<double, 32>(engine);
  EXPECT_EQ(pinned.Next(), expected);
}

}  // namespace
}  // namespace tovrak
