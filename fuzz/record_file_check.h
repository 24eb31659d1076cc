// What the fuzzers of the shared record files share: the file put in the
// scratch directory under its own name, and the checks on what the door may
// change in it and show of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "door/session.h"
#include "formats/config/game_options.h"

namespace tovrak::fuzz {

// What a fuzzer does with the record file: the door of a caller named
// "JOHN DOE" who answers every prompt with Enter, and the caller's options.
using RecordFileVisit = std::function<void(Session& session, const GameOptions& options)>;

// Puts `data` in the scratch directory as the file `name`, runs `visit` on
// it until it ends or the caller's keys run out, checks that nothing but the
// door's own control bytes reached the caller, and returns the file as the
// door left it.
std::string VisitRecordFile(const char* name, std::string_view data, const RecordFileVisit& visit);

// Whether a file of `size` bytes holds at most `most` whole records of
// `recordLength` and a part of one: the fuzzers of the record files take no
// longer input, since more records of the same kinds only cost time (each
// screen of the door drawn once more) without reaching new code.
constexpr bool WithinRecords(size_t size, size_t recordLength, size_t most) {
  return size < (most + 1) * recordLength;
}

// Aborts unless `after` differs from `before` only in whole records of
// `recordLength`: changed in place or appended after the last whole one; no
// whole record cut, and a part record at the end either left as it was or
// cut off (never written into or after).
void ExpectWholeRecordChanges(std::string_view before, std::string_view after, size_t recordLength);

// Aborts unless `text` is at most `width` characters and free of control
// characters; `what` names it in the report.
void ExpectShown(std::string_view text, size_t width, const char* what);

}  // namespace tovrak::fuzz
