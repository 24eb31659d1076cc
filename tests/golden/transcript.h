// A golden transcript: what one scripted run left, as named byte strings
// (the caller's bytes, the console's screens, the files written), kept as
// one file each under the run's directory.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace tovrak::golden {

using Transcript = std::map<std::string, std::string>;  // relative path -> bytes

Transcript ReadTranscript(const std::filesystem::path& dir);  // empty when there is none
// Replaces whatever `dir` held.
void WriteTranscript(const std::filesystem::path& dir, const Transcript& transcript);

// What differs, readably: the entries only one side has and, for each entry
// that differs, its changed lines with some context (LineDiff).
// Empty when the two are the same.
std::string Differences(const Transcript& golden, const Transcript& replayed);

}  // namespace tovrak::golden
