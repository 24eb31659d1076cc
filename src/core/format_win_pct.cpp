#include "core/format_win_pct.h"

#include <cstdio>

namespace tovrak {

std::string WinPctText(int won, int lost) {
  if (won == 0) return "0.000";
  if (lost == 0) return "1.000";
  const double p = static_cast<double>(won) / (won + lost) + 0.0005;
  if (p >= 1.0) return "1.000";
  // The fraction's digits, cut (not rounded again) to three places.
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.6f", p);
  return std::string(" ") + std::string(digits + 1, 4);
}

std::string ShownWinPct(std::string pct) {
  if (pct.starts_with('0')) pct[0] = ' ';
  return pct;
}

}  // namespace tovrak
