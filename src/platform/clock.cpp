#include "platform/clock.h"

#include <cerrno>
#include <ctime>

#include "platform/signals.h"

namespace tovrak::platform {

namespace {

constexpr int64_t kMsPerSecond = 1000;
constexpr int64_t kMsPerDay = 24 * 60 * 60 * kMsPerSecond;

// Day count of a date in the proleptic Gregorian calendar, with years
// starting in March so that the leap day falls at the end of a year. Day 0
// is 0000-03-01; valid for any year, negative ones included.
constexpr int64_t DayNumber(int64_t year, int month, int day) {
  if (month <= 2) --year;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;                      // 0..399
  const int64_t monthFromMarch = (month + 9) % 12;                 // March = 0
  const int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;  // 0..365
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra;
}

constexpr int64_t kEpochDay = DayNumber(1980, 1, 1);

struct CivilDate {
  int64_t year;
  int month;
  int day;
};

// The inverse of DayNumber.
constexpr CivilDate DateOfDayNumber(int64_t dayNumber) {
  const int64_t era = (dayNumber >= 0 ? dayNumber : dayNumber - 146096) / 146097;
  const int64_t dayOfEra = dayNumber - era * 146097;  // 0..146096
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  const int month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  const int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

static_assert(DateOfDayNumber(DayNumber(2024, 2, 29)).day == 29);
static_assert(DayNumber(1980, 1, 1) - DayNumber(1970, 1, 1) == 3652);

// Floor division, so that times before 1980 still split into day and time of day.
constexpr int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

// --- SystemClock ---

WallTime SystemClock::Now() const {
  const time_t now = time(nullptr);
  tm local{};
  if (localtime_r(&now, &local) == nullptr) return WallTime{};
  return WallTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour,        local.tm_min,     local.tm_sec};
}

int64_t SystemClock::MonotonicMs() const {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * kMsPerSecond + ts.tv_nsec / 1000000;
}

void SystemClock::SleepMs(int64_t ms) {
  if (ms <= 0) return;
  timespec left{static_cast<time_t>(ms / kMsPerSecond), static_cast<long>((ms % kMsPerSecond) * 1000000)};
  // Other signals (a resized window, say) only interrupt the wait; a hang-up ends it.
  while (!HangupSignalled()) {
    timespec rest{};
    if (nanosleep(&left, &rest) == 0 || errno != EINTR) return;
    left = rest;
  }
}

int SystemClock::Poll(pollfd* fds, int count, int timeoutMs) {
  const int ready = ::poll(fds, static_cast<nfds_t>(count), timeoutMs);
  if (ready < 0 && errno == EINTR) return 0;
  return ready;
}

// --- FakeClock ---

FakeClock::FakeClock(WallTime start) : wallMs_(0) { SetWallTime(start); }

WallTime FakeClock::Now() const {
  const int64_t days = FloorDiv(wallMs_, kMsPerDay);
  const int64_t secondOfDay = (wallMs_ - days * kMsPerDay) / kMsPerSecond;
  const CivilDate date = DateOfDayNumber(kEpochDay + days);
  return WallTime{static_cast<int>(date.year), date.month, date.day,
                  static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                  static_cast<int>(secondOfDay % 60)};
}

void FakeClock::SetWallTime(WallTime t) {
  const int month = t.month < 1 ? 1 : (t.month > 12 ? 12 : t.month);
  const int64_t days = DayNumber(t.year, month, t.day) - kEpochDay;
  const int64_t seconds = (static_cast<int64_t>(t.hour) * 60 + t.minute) * 60 + t.second;
  wallMs_ = days * kMsPerDay + seconds * kMsPerSecond;
}

void FakeClock::Advance(int64_t ms) {
  if (ms <= 0) return;  // neither clock ever runs backwards
  wallMs_ += ms;
  monotonicMs_ += ms;
}

void FakeClock::SleepMs(int64_t ms) {
  if (ms <= 0) return;
  sleptMs_ += ms;
  Advance(ms);
}

int FakeClock::Poll(pollfd* fds, int count, int timeoutMs) {
  const int ready = ::poll(fds, static_cast<nfds_t>(count), 0);
  if (ready != 0) return ready < 0 && errno == EINTR ? 0 : ready;
  // Nothing is ready: the wait "passes". An endless wait becomes one second,
  // so that a test waiting on nothing moves on instead of blocking.
  Advance(timeoutMs < 0 ? 1000 : timeoutMs);
  return 0;
}

}  // namespace tovrak::platform
