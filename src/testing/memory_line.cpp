/*
 * Serves keys from a test-owned string and appends the door's output to another, with an optional
 * hang-up partway through one write.
 */
#include "testing/memory_line.h"

namespace tovrak::testing {

bool MemoryLine::Write(std::string_view bytes) {
  // Hang-up: a 10-byte write holding the text sends its first 5 bytes and reports failure.
  if (hangUpAt_ != nullptr && !hangUpAt_->empty() && bytes.find(*hangUpAt_) != std::string_view::npos) {
    sent_.append(bytes.substr(0, bytes.size() / 2));
    return false;
  }
  sent_.append(bytes);
  return true;
}

std::optional<uint8_t> MemoryLine::ReadByte() {
  if (keys_.empty()) return std::nullopt;
  const auto byte = static_cast<uint8_t>(keys_.front());
  // The byte is removed from the test's own string, so KeysLeft-style checks see it consumed.
  keys_.erase(0, 1);
  return byte;
}

void MemoryLine::PurgeInput() {
  if (purge_ == Purge::kDropsKeys) keys_.clear();
}

}  // namespace tovrak::testing
