#include "exchange/hub_home.h"

#include <algorithm>
#include <optional>
#include <string>

#include "exchange/blank_controls.h"
#include "exchange/hub_intake.h"
#include "exchange/import_messages.h"
#include "exchange/import_standings.h"
#include "exchange/league_log.h"
#include "exchange/own_standings.h"

namespace tovrak::exchange {

bool HubPlays(const LeagueConfig& config) {
  return std::ranges::any_of(config.members, [&config](const LeagueMember& m) { return m.address == config.address; });
}

HomeTaken TakeHomeBbs(platform::Clock& clock, const LeagueConfig& config, LeagueState& state, HubStore& store) {
  HomeTaken taken;
  std::optional<std::vector<std::string>> own = OwnStandings(clock, config.bbsName);
  if (!own) return taken;
  for (std::string& record : *own) BlankStandingControls(record);
  std::vector<std::string>& kept = store.standings[config.address];
  taken.changed = kept != *own;
  kept = std::move(*own);
  taken.messages = StampOutgoingMessages(clock, config, state);
  std::vector<std::string> records;
  for (const OutgoingMessage& message : taken.messages) records.push_back(message.bytes);
  QueueMessages(config, {config.address, state.epoch}, records, store);
  taken.changed = taken.changed || !records.empty();
  return taken;
}

void ApplyRoundAtHome(const LeagueConfig& config, const HomeRound& round) {
  ApplyStandings(config.doorDir, config.bbsName, round.standings);
  ApplyTenBest(config.doorDir, round.standings);
  Packet mail{.header = round.standings.header, .messages = round.mail};
  mail.header.kind = PacketKind::kHubMessages;
  const MessagesApplied applied = ApplyMessages(config.doorDir, config.bbsName, mail);
  LeagueLog(config.workDir, "hub: applied the round here: " + std::to_string(round.standings.standings.size()) +
                                " standings, " + std::to_string(applied.added) + " messages added");
}

}  // namespace tovrak::exchange
