#include "formats/records/player_table.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "core/format_win_pct.h"

namespace tovrak {

namespace {

constexpr size_t kKeyChars = 7;

// A number that orders as the text does where it differs in its first seven
// characters: those characters, then the length (up to seven).
uint64_t SortKey(std::string_view text) {
  uint64_t key = 0;
  for (size_t i = 0; i < kKeyChars; ++i) key = (key << 8) | (i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
  return (key << 8) | std::min(text.size(), kKeyChars);
}

struct Keyed {
  uint64_t key;
  size_t index;
};

// The keyed entries put into the order of `order` where they stand: each
// cycle of the order is walked once, holding one entry aside.
void PlaceInOrder(std::vector<PlayerTableEntry>& entries, std::vector<Keyed>& order) {
  constexpr size_t kPlaced = static_cast<size_t>(-1);
  for (size_t start = 0; start < order.size(); ++start) {
    if (order[start].index == kPlaced) continue;
    PlayerTableEntry held = std::move(entries[start]);
    for (size_t to = start;;) {
      const size_t from = std::exchange(order[to].index, kPlaced);
      if (from == start) {
        entries[to] = std::move(held);
        break;
      }
      entries[to] = std::move(entries[from]);
      to = from;
    }
  }
}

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
      const int texts = entries[a.index].pct.view().compare(entries[b.index].pct.view());
      if (texts != 0) return texts > 0;
    }
    return a.index < b.index;  // equal texts keep their order
  });
  PlaceInOrder(entries, order);
}

std::string ListPct(std::string_view pct) {
  std::string text(pct);
  text.resize(5, ' ');
  text[1] = '.';
  return ShownWinPct(std::move(text));
}

}  // namespace tovrak
