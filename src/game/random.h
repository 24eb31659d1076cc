// The one random generator of a run: uniform reals in [0, 1), seeded once
// from the seconds of the time of day (or, in tests, from a given seed).
#pragma once

#include <random>

namespace tovrak {

class RandomGenerator {
 public:
  // Seeds from `seconds` (0 to 59): 1 + floor(seconds x u x 546), with u the
  // first value the generator gives before it is seeded.
  void Seed(int seconds);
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
