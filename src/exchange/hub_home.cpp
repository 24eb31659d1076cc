/*
 * Lets a hub whose own address is in the member table also act as a member. TakeHomeBbs reads the
 * hub's own standings and outgoing messages into the store, as an intake of its own packet would.
 * After the round is written, ApplyRoundAtHome reads the round's standings file back and applies
 * standings, ten-best and mail to the door directory. HubRound calls TakeHomeBbs before the
 * members' packets are taken, and ApplyRoundAtHome before the store is saved.
 */
#include "exchange/hub_home.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <optional>
#include <string>

#include "exchange/blank_controls.h"
#include "exchange/hub_intake.h"
#include "exchange/import_messages.h"
#include "exchange/import_standings.h"
#include "exchange/league_log.h"
#include "exchange/own_standings.h"
#include "exchange/packet_file.h"

namespace tovrak::exchange {

bool HubPlays(const LeagueConfig& config) { return IsMember(config, config.address); }

namespace {

// The hub's own records as the store keeps them.
std::vector<std::string> Kept(const HubStore& store, const FtnAddress& address) {
  // Unpacks the spooled records the store holds for `address`; the result is empty when it holds
  // none.
  std::vector<std::string> kept;
  const auto found = store.standings.find(address);
  if (found != store.standings.end()) ForEachRecord(found->second, [&kept](std::string_view r) { kept.emplace_back(r); });
  return kept;
}

}  // namespace

HomeTaken TakeHomeBbs(platform::Clock& clock, const LeagueConfig& config, LeagueState& state, HubStore& store,
                      StandingsSpool& spool) {
  HomeTaken taken;
  std::optional<std::vector<std::string>> own = OwnStandings(clock, config.bbsName);
  // With no own standings to read, nothing is taken: `changed` stays false and no messages are
  // stamped.
  if (!own) return taken;
  // The controls are blanked before comparing, as the intake blanks members' records, so an
  // unchanged board compares equal to what the store kept.
  for (std::string& record : *own) BlankStandingControls(record);
  taken.changed = Kept(store, config.address) != *own;
  // The records are spooled only when they differ, so an idle hub adds nothing to the spool.
  if (taken.changed) store.standings[config.address] = spool.Add(*own);
  taken.messages = StampOutgoingMessages(clock, config, state);
  std::vector<std::string> records;
  for (const OutgoingMessage& message : taken.messages) records.push_back(message.bytes);
  // The messages are queued under the hub's address and current epoch, with the same duplicate
  // checks as a member's messages.
  QueueMessages(config, {config.address, state.epoch}, records, store);
  taken.changed = taken.changed || !records.empty();
  return taken;
}

void ApplyRoundAtHome(const LeagueConfig& config, const HomeRound& round) {
  // No size limit is set, because the file is the hub's own round output.
  const PacketFile file(round.standingsFile, UINT64_MAX);
  const std::optional<Packet> rest = file.Good() ? file.ReadAllButStandings() : std::nullopt;
  if (!rest) throw std::runtime_error("cannot read back the round's standings " + round.standingsFile.string());
  const uint64_t players = ApplyStandings(config.doorDir, config.bbsName, StandingsOf(file, rest->scoreToBeat));
  ApplyTenBest(config.doorDir, *rest);
  // The mail goes into a packet that reuses the round's header, relabelled as hub messages, so
  // ApplyMessages takes it as a member's import would.
  Packet mail{.header = rest->header, .messages = round.mail};
  mail.header.kind = PacketKind::kHubMessages;
  const MessagesApplied applied = ApplyMessages(config.doorDir, config.bbsName, mail);
  LeagueLog(config.workDir, "hub: applied the round here: " + std::to_string(players) + " standings, " +
                                std::to_string(applied.added) + " messages added");
}

}  // namespace tovrak::exchange
