#include "records/player_table.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace tovrak {

namespace {

constexpr size_t kKeyChars = 7;

// A number that orders as the text does where it differs in its first seven
// characters: those characters, then the length (up to seven).
uint64_t SortKey(const std::string& text) {
  uint64_t key = 0;
  for (size_t i = 0; i < kKeyChars; ++i) key = (key << 8) | (i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
  return (key << 8) | std::min(text.size(), kKeyChars);
}

struct Keyed {
  uint64_t key;
  size_t index;
};

}  // namespace

// Sorted by keys, not by the texts themselves: a table of 100,000 players
// sorts in a fraction of the time, in the same order.
void SortPlayerTable(PlayerTable& table) {
  std::vector<PlayerTableEntry>& entries = table.entries;
  std::vector<Keyed> order;
  order.reserve(entries.size());
  for (size_t i = 0; i < entries.size(); ++i) order.push_back({SortKey(entries[i].pct), i});
  std::sort(order.begin(), order.end(), [&entries](const Keyed& a, const Keyed& b) {
    if (a.key != b.key) return a.key > b.key;
    // Equal keys of texts as long as the key or longer: the texts decide.
    if ((a.key & 0xFF) == kKeyChars) {
      const int texts = entries[a.index].pct.compare(entries[b.index].pct);
      if (texts != 0) return texts > 0;
    }
    return a.index < b.index;  // equal texts keep their order
  });
  std::vector<PlayerTableEntry> sorted;
  sorted.reserve(entries.size());
  for (const Keyed& keyed : order) sorted.push_back(std::move(entries[keyed.index]));
  entries = std::move(sorted);
}

std::string ListPct(const std::string& pct) {
  std::string text = pct;
  text.resize(5, ' ');
  text[1] = '.';
  if (text[0] == '0') text[0] = ' ';
  return text;
}

}  // namespace tovrak
