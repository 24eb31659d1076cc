/*
 * Turns a yymmdd text into a day number from its three two-character numbers, with month lengths
 * for a year that has no leap day.
 */
#include "dropfiles/expiration_day.h"

#include "core/numeric_value.h"

namespace tovrak {

namespace {

constexpr int32_t kDaysBeforeMonth[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

// A text too short to reach `from` gives 0, so "99" gives year 99 with month and day 0.
int32_t TwoDigits(std::string_view text, size_t from) {
  return from < text.size() ? NumericValue(text.substr(from, 2)) : 0;
}

}  // namespace

int32_t ExpirationDayNumber(std::string_view yymmdd) {
  const int32_t year = TwoDigits(yymmdd, 0);
  const int32_t month = TwoDigits(yymmdd, 2);
  const int32_t day = TwoDigits(yymmdd, 4);
  const int32_t before = month >= 1 && month <= 12 ? kDaysBeforeMonth[month - 1] : 0;
  return year * 36525 / 100 + day + before;
}

}  // namespace tovrak
