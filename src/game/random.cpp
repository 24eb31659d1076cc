#include "game/random.h"

#include <cmath>

namespace tovrak {

void RandomGenerator::Seed(int seconds) {
  std::mt19937 unseeded;
  const double first = std::generate_canonical<double, 32>(unseeded);
  engine_.seed(static_cast<std::mt19937::result_type>(1 + std::floor(seconds * first * 546)));
}

void RandomGenerator::SeedExactly(unsigned seed) { engine_.seed(seed); }

double RandomGenerator::Next() { return std::generate_canonical<double, 32>(engine_); }

int RandomGenerator::Draw(int n) { return static_cast<int>(std::floor(Next() * n)); }

}  // namespace tovrak
