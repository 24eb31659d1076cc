#include "transcript.h"

#include "../e2e/bbs_tree.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace tovrak::golden {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kShownLine = 160;

// A line of bytes as C-like escapes, cut to kShownLine characters.
std::string Shown(std::string_view line) {
  std::string shown;
  for (const char c : line.substr(0, kShownLine)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
      shown += c;
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      shown += escape;
    }
  }
  return line.size() > kShownLine ? shown + "..." : shown;
}

constexpr std::size_t kShownBefore = 40;

// The line (up to its LF) holding `offset`, from at most kShownBefore bytes before it.
std::string_view LineAt(std::string_view bytes, std::size_t offset) {
  offset = std::min(offset, bytes.size());
  std::size_t start = offset == 0 ? 0 : bytes.rfind('\n', offset - 1) + 1;
  start = std::max(start, offset - std::min(offset, kShownBefore));
  const std::size_t end = bytes.find('\n', offset);
  return bytes.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// The snapshot a difference in the console's screens falls in: the "=== " line before `offset`.
std::string SnapshotAt(std::string_view bytes, std::size_t offset) {
  const std::size_t header = bytes.substr(0, offset).rfind("=== ");
  if (header == std::string_view::npos || (header != 0 && bytes[header - 1] != '\n')) return "";
  return "\n  in snapshot " + std::string(bytes.substr(header, bytes.find('\n', header) - header));
}

std::string FirstDifference(const std::string& name, const std::string& golden, const std::string& replayed) {
  const std::size_t offset = static_cast<std::size_t>(
      std::mismatch(golden.begin(), golden.end(), replayed.begin(), replayed.end()).first - golden.begin());
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(golden.begin(), golden.begin() + offset, '\n'));
  return name + ": first difference at offset " + std::to_string(offset) + " (line " + std::to_string(line) +
         ", shown from up to " + std::to_string(kShownBefore) + " bytes before it; " + std::to_string(golden.size()) + " bytes golden, " + std::to_string(replayed.size()) +
         " replayed)" + SnapshotAt(golden, offset) + "\n  golden:   " + Shown(LineAt(golden, offset)) + "\n  replayed: " +
         Shown(LineAt(replayed, offset)) + "\n";
}

}  // namespace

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
      differences += FirstDifference(name, bytes, other->second);
    }
  }
  for (const auto& [name, bytes] : replayed) {
    if (!golden.contains(name)) differences += name + ": written by the replay, not in the golden transcript\n";
  }
  return differences;
}

}  // namespace tovrak::golden
