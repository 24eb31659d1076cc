// Plays a golden run through the real binary in a scratch BBS tree and
// collects its transcript, in its stored form: per visit the caller's bytes,
// the caller's and the console's screens and how the door ended, then every
// file the run wrote or changed.
#pragma once

#include "golden_run.h"
#include "transcript.h"

#include <string>

namespace tovrak::golden {

// `failure` gets why a step could not be played (empty when all went).
Transcript PlayRun(const GoldenRun& run, std::string& failure);

}  // namespace tovrak::golden
