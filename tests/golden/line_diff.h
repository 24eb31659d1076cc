// A small unified diff of two texts for test failures: the changed lines
// with a few lines of context around them.
#pragma once

#include <string>
#include <string_view>

namespace tovrak::golden {

// Hunks headed "@@ golden line G, replayed line R @@", then the lines with
// " " (both), "-" (golden only) or "+" (replayed only); control bytes shown
// as \xNN. Cut after a few dozen lines. Empty when the texts are the same.
std::string LineDiff(std::string_view golden, std::string_view replayed);

}  // namespace tovrak::golden
