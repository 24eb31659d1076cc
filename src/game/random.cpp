/*
 * Wraps a Mersenne Twister. SeedFromEntropy fills all its state words from the platform entropy
 * source, SeedExactly uses a single seed, and Draw scales Next to an integer range.
 */
#include "game/random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/entropy.h"

namespace tovrak {

namespace {

// A seed sequence that hands the engine its state words as they are.
class StateWords {
 public:
  using result_type = std::uint_least32_t;
  explicit StateWords(const std::array<result_type, std::mt19937::state_size>& words) : words_(words) {}
  template <class Iterator>
  void generate(Iterator first, Iterator last) const {
    // The engine asks for its state words; copying at most the array's size keeps a shorter range
    // in bounds.
    std::copy_n(words_.begin(), std::min<std::size_t>(words_.size(), static_cast<std::size_t>(last - first)), first);
  }

 private:
  const std::array<result_type, std::mt19937::state_size>& words_;
};

}  // namespace

void RandomGenerator::SeedFromEntropy() {
  std::array<std::uint_least32_t, std::mt19937::state_size> words{};
  platform::FillFromEntropy(words.data(), sizeof words);
  StateWords sequence(words);
  engine_.seed(sequence);
}

void RandomGenerator::SeedExactly(unsigned seed) { engine_.seed(seed); }

double RandomGenerator::Next() { return std::generate_canonical<double, 32>(engine_); }

// Example: Draw(3) with u = 0.7 gives floor(2.1) = 2.
int RandomGenerator::Draw(int n) { return static_cast<int>(std::floor(Next() * n)); }

}  // namespace tovrak
