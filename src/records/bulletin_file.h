// Bulletins: text files the BBS shows its users, rewritten by the door.
#pragma once

#include <string>
#include <vector>

#include "door/run_state.h"
#include "platform/files/text_file.h"

namespace tovrak {

// Replaces the bulletin at `path` with `lines` (CR LF each), whole, under the
// lock file beside it, so that two nodes never write it at once and a reader
// never sees half of it. A bulletin that cannot be written (its directory
// missing or not writable, its lock not granted) is named in TOVRAK.LOG and
// skipped: it never costs the caller the end of the run.
void WriteBulletin(const RunState& run, const std::string& path, const std::vector<std::string>& lines);
// As above, the lines taken one at a time from `lines`: a long bulletin is
// never held whole.
void WriteBulletinFrom(const RunState& run, const std::string& path, const platform::TextLineSource& lines);

}  // namespace tovrak
