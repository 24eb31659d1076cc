/*
 * Orders packet files for applying them. Each file's header is read once. For every sender and
 * epoch it notes the earliest creation time of that epoch's packets. The files are then stably
 * sorted by sender, version, that epoch start, epoch and sequence. Files whose header cannot be
 * read go to the end and keep the order they were given in.
 */
#include "exchange/apply_order.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "exchange/packet_file.h"

namespace tovrak::exchange {

namespace {

struct Headed {
  std::filesystem::path file;
  std::optional<PacketHeader> header;
};

}  // namespace

std::vector<std::filesystem::path> InApplyingOrder(const std::vector<std::filesystem::path>& files) {
  std::vector<Headed> headed;
  // Oldest createdAt per sender and epoch. For example, epoch 5 packets made at 200 and 150 give
  // 150, so epoch 5 sorts before an epoch whose oldest packet was made at 180.
  std::map<std::pair<FtnAddress, uint64_t>, int64_t> epochBegan;
  for (const std::filesystem::path& file : files) {
    const Headed& entry = headed.emplace_back(Headed{file, ReadPacketHeader(file)});
    if (!entry.header) continue;
    const auto [found, added] = epochBegan.emplace(std::pair(entry.header->sender, entry.header->epoch), entry.header->createdAt);
    if (!added) found->second = std::min(found->second, entry.header->createdAt);
  }
  const auto order = [&](const Headed& entry) {
    const PacketHeader& h = *entry.header;
    // at() finds every key here, because the first loop added one for each file with a header.
    return std::tuple(h.sender, h.version, epochBegan.at({h.sender, h.epoch}), h.epoch, h.sequence);
  };
  std::ranges::stable_sort(headed, [&](const Headed& a, const Headed& b) {
    // A file with a header sorts before one without; two without compare equal, so stable_sort
    // leaves them as given.
    if (!a.header || !b.header) return a.header.has_value() && !b.header.has_value();
    return order(a) < order(b);
  });
  std::vector<std::filesystem::path> ordered;
  for (Headed& entry : headed) ordered.push_back(std::move(entry.file));
  return ordered;
}

}  // namespace tovrak::exchange
