// What the PCBoard drop-file readers and writers share: the record lengths,
// the readers' places, how text fields are cleaned, and the values of the
// records that are carried (kept by byte offset in CallerInfo) only to be
// written back. The offsets of the three records never collide, so one map
// of CallerInfo holds them all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/caller_info.h"

namespace tovrak {

inline constexpr size_t kPcbSysLength = 128;
inline constexpr size_t kPcbUserLength = 400;
inline constexpr size_t kUsersSysShortLength = 258;
inline constexpr size_t kUsersSysLongLength = 285;
inline constexpr int16_t kUsersSysLongVersion = 1500;

// The places the readers' faults report.
inline constexpr int kPcbSysCheckLine = 50;
inline constexpr int kUsersSysCheckLine = 60;

// Which reader takes the fields: a few are read by the PCBOARD.SYS reader only.
enum class PcbReader { kPcboardSys, kUsersSys };

// A text field shown on screen: control characters blanked, blanks removed at both ends.
std::string ShownField(std::span<const uint8_t> record, size_t offset, size_t width);
// A text field padded with blanks or zero bytes: zero bytes blanked, blanks
// removed at both ends.
std::string CleanedField(std::span<const uint8_t> record, size_t offset, size_t width);

// How a carried value is taken from its record.
enum class CarryForm {
  kNone,           // not carried
  kText,           // the characters as they are
  kCleanedText,    // as CleanedField
  kYesIfOne,       // a byte: the text "Y" when it is 1, else "N"
  kByte,           // a number
  kWord,           // a number
  kWordTimes1024,  // a number: the word times 1024
  kLong,           // a number
};

// A carried value by its offset; empty or 0 when it was never read.
std::string CarriedTextAt(const CallerInfo& info, int offset);
int32_t CarriedNumberAt(const CallerInfo& info, int offset);

}  // namespace tovrak
