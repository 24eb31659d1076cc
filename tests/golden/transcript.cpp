/*
 * Moves golden transcripts between memory and disk and compares two of them. ReadTranscript maps
 * each regular file under a directory, by its slash-separated relative path, to its bytes.
 * WriteTranscript removes the directory first and then writes each entry, creating parent
 * directories as needed. Differences walks both maps in key order and reports each entry only one
 * side has and, for changed entries, a LineDiff.
 */
#include "transcript.h"

#include "line_diff.h"

#include "../e2e/bbs_tree.h"

namespace tovrak::golden {
namespace fs = std::filesystem;

Transcript ReadTranscript(const fs::path& dir) {
  Transcript transcript;
  if (!fs::is_directory(dir)) return transcript;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    transcript[entry.path().lexically_relative(dir).generic_string()] = e2e::ReadFile(entry.path());
  }
  return transcript;
}

void WriteTranscript(const fs::path& dir, const Transcript& transcript) {
  // Removing first means files that are no longer in the transcript do not linger on disk.
  fs::remove_all(dir);
  for (const auto& [name, bytes] : transcript) {
    const fs::path path = dir / name;
    fs::create_directories(path.parent_path());
    e2e::WriteFile(path, bytes);
  }
}

std::string Differences(const Transcript& golden, const Transcript& replayed) {
  std::string differences;
  for (const auto& [name, bytes] : golden) {
    const auto other = replayed.find(name);
    if (other == replayed.end()) {
      differences += name + ": in the golden transcript, not written by the replay\n";
    } else if (other->second != bytes) {
      differences += name + ":\n" + LineDiff(bytes, other->second);
    }
  }
  for (const auto& [name, bytes] : replayed) {
    // Entries both sides have were handled in the first loop; this adds only the replay's extras.
    if (!golden.contains(name)) differences += name + ": written by the replay, not in the golden transcript\n";
  }
  return differences;
}

}  // namespace tovrak::golden
