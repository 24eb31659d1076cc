// The one random generator of a run: uniform reals in [0, 1), its whole
// state seeded once from the system's entropy (or, in tests, from a given
// seed), so no two runs share a game and no seed can be found from the
// plays shown.
#pragma once

#include <random>

namespace tovrak {

class RandomGenerator {
 public:
  // Fills the generator's whole state from the system's entropy.
  void SeedFromEntropy();
  // Seeds with `seed` as it is: for repeatable runs in tests.
  void SeedExactly(unsigned seed);
  // The next value in [0, 1).
  double Next();
  // floor(u x n): 0 to n - 1.
  int Draw(int n);

 private:
  std::mt19937 engine_;
};

}  // namespace tovrak
