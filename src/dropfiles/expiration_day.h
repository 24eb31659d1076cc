// The day number PCBoard keeps for a subscription's expiration date.
#pragma once

#include <cstdint>
#include <string_view>

namespace tovrak {

// The day number of a yymmdd text: y, m and d are the numeric values of its
// characters 1-2, 3-4 and 5-6; the number is y * 36525 / 100 (the remainder
// dropped) + d + the days of the year before month m (0 for a month outside
// 1..12, and no leap day).
int32_t ExpirationDayNumber(std::string_view yymmdd);

}  // namespace tovrak
