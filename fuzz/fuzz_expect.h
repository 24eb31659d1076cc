// A fuzzer's own checks: a broken invariant is reported by name and stops the
// run, so that libFuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace tovrak::fuzz {

inline void Expect(bool holds, const char* invariant) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", invariant);
  std::abort();
}

}  // namespace tovrak::fuzz
