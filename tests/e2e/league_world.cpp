/*
 * Builds a league on loopback ports: a hub at node 1 and members from node 2, each with its own
 * BBS tree, binkd, door configuration with inter-BBS switched on, and league configuration. Tests
 * then drive rounds: members export and poll the hub, the hub runs once, then members poll again
 * and import. ReadStandings reads a door's standings file back into a map that tests compare
 * across members.
 */
#include "league_world.h"

#include "core/text_util.h"
#include "formats/league/standing_record.h"

#include <gtest/gtest.h>

#include <span>
#include <sstream>

namespace tovrak::e2e {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBbsNameLine = 1;
constexpr std::size_t kGamesPerDayLine = 4 + 1;
constexpr std::size_t kInterBbsLine = 4 + 27;
constexpr std::size_t kMessageCenterLine = 4 + 32;

}  // namespace

// The file must be a whole, non-zero number of records; otherwise a non-fatal failure is added and
// empty standings come back. The first record is kept raw in record1, and each later record
// becomes a player keyed by trimmed (BBS, name) with its won and lost counts, so a 3-record file
// yields record1 and two players.
LeagueStandings ReadStandings(const fs::path& door_dir) {
  const std::string bytes = ReadFile(door_dir / kStandingsFileName);
  LeagueStandings standings;
  if (bytes.size() < kStandingRecordLength || bytes.size() % kStandingRecordLength != 0) {
    ADD_FAILURE() << door_dir / kStandingsFileName << " is " << bytes.size() << " bytes: not whole records";
    return standings;
  }
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  standings.record1.assign(data, data + kStandingRecordLength);
  for (std::size_t at = kStandingRecordLength; at < bytes.size(); at += kStandingRecordLength) {
    const Standing player = DecodeStanding(std::span(data + at, kStandingRecordLength));
    const auto key = std::make_pair(TrimRight(player.playerBbs), TrimRight(player.playerName));
    // A second record with the same key fails the test; the first one's counts are kept.
    EXPECT_TRUE(standings.players.emplace(key, std::make_pair(player.won, player.lost)).second)
        << key.second << " of " << key.first << " is in " << door_dir / kStandingsFileName << " twice";
  }
  return standings;
}

// The hub is added first, so bbses_.front() is the hub and member i sits at node i + 2: Alpha
// 1:100/2, Bravo 1:100/3.
LeagueWorld::LeagueWorld(const std::vector<std::string>& member_names, bool with_keys) : with_keys_(with_keys) {
  auto add = [this](std::string name, int node) {
    auto bbs = std::make_unique<LeagueBbs>();
    bbs->name = std::move(name);
    bbs->address = "1:100/" + std::to_string(node);
    bbs->password = "PASS" + std::to_string(node);
    // 62 characters plus the two digits of 10 + node give 64 characters while node stays below 90;
    // node 3 ends in "13".
    bbs->key = std::string(62, 'a') + std::to_string(10 + node);
    bbs->port = FreeLoopbackPort();
    bbses_.push_back(std::move(bbs));
  };
  add("League Hub BBS", 1);
  for (std::size_t i = 0; i < member_names.size(); ++i) add(member_names[i], static_cast<int>(i) + 2);

  // Links are set only after every BBS exists, because the hub's settings need each member's port
  // and password; a member links only to the hub, using its own password.
  for (const auto& bbs : bbses_) {
    BinkdSettings settings{bbs->address, bbs->name, bbs->tree.root() / "binkd", bbs->port, {}};
    if (bbs.get() == &hub()) {
      for (std::size_t i = 0; i < members(); ++i) {
        settings.links.push_back({member(i).address, member(i).port, member(i).password});
      }
    } else {
      settings.links.push_back({hub().address, hub().port, bbs->password});
    }
    bbs->binkd = std::make_unique<Binkd>(std::move(settings));
    std::vector<std::string> lines = bbs->tree.ConfigLines();
    lines.at(kBbsNameLine) = bbs->name;
    lines.at(kGamesPerDayLine) = "9";
    lines.at(kInterBbsLine) = "1";
    lines.at(kMessageCenterLine) = "Y";
    bbs->door_config = BbsTree::WriteConfig(bbs->tree.DoorDir(), lines);
    WriteLeagueConfig(*bbs);
  }
}

// Members get a Key line only when keys are on; the hub instead gets a Member line per member,
// plus MemberKey when keys are on. The file is left readable and writable by its owner alone.
void LeagueWorld::WriteLeagueConfig(LeagueBbs& bbs) const {
  std::ostringstream out;
  out << "# " << bbs.name << "\nBbsName " << bbs.name << "\nLeagueCode " << kLeagueCode << "\nAddress "
      << bbs.address << "\nHub " << bbses_.front()->address << "\nDoorDir " << bbs.tree.DoorDir().string()
      << "\nInbound " << bbs.binkd->Inbound().string() << "\nOutbound " << bbs.binkd->Outbound().string() << '\n';
  if (&bbs == bbses_.front().get()) {
    for (std::size_t i = 1; i < bbses_.size(); ++i) {
      out << "Member " << bbses_[i]->address << ' ' << bbses_[i]->password << ' ' << bbses_[i]->name << '\n';
      if (with_keys_) out << "MemberKey " << bbses_[i]->address << ' ' << bbses_[i]->key << '\n';
    }
  } else if (with_keys_) {
    out << "Key " << bbs.key << '\n';
  }
  bbs.league_config = bbs.tree.root() / "tovrak-league.cfg";
  WriteFile(bbs.league_config, out.str());
  fs::permissions(bbs.league_config, fs::perms::owner_read | fs::perms::owner_write);
}

void LeagueWorld::AddKeys() {
  // The flag must be set before the rewrite, or WriteLeagueConfig would leave the key lines out
  // again.
  with_keys_ = true;
  for (const auto& bbs : bbses_) WriteLeagueConfig(*bbs);
}

void LeagueWorld::StartServers() {
  for (const auto& bbs : bbses_) bbs->binkd->StartServer();
}

PtyExit LeagueWorld::League(const LeagueBbs& bbs, const std::string& command,
                            const std::vector<std::string>& args) const {
  std::vector<std::string> line = {"--config=" + bbs.league_config.string(), command};
  line.insert(line.end(), args.begin(), args.end());
  PtyRunner runner;
  runner.Start({.program = TOVRAK_LEAGUE_BINARY, .args = line});
  return runner.Wait();
}

PtyExit LeagueWorld::LeagueWith(const LeagueBbs& bbs, const std::string& command, std::vector<std::string> env,
                                const std::string& preload) const {
  PtyCommand run{.program = TOVRAK_LEAGUE_BINARY, .args = {"--config=" + bbs.league_config.string(), command},
                 .env = std::move(env)};
  run.preload = preload;
  PtyRunner runner;
  runner.Start(run);
  return runner.Wait();
}

// Runs in the door directory with the door configuration's path as its last argument.
PtyExit LeagueWorld::PublishDoor(const LeagueBbs& bbs, const std::filesystem::path& site) const {
  PtyRunner runner;
  runner.Start({.program = TOVRAK_BINARY,
                .args = {"publish", site.string(), bbs.door_config.string()},
                .working_dir = bbs.tree.DoorDir().string()});
  return runner.Wait();
}

bool LeagueWorld::LeagueStep(const LeagueBbs& bbs, const std::string& command) const {
  const PtyExit run = League(bbs, command);
  if (run.exited && run.exit_code == 0) return true;
  ADD_FAILURE() << "tovrak-league " << command << " on " << bbs.name << ": " << HowItEnded(run) << '\n' << run.output;
  return false;
}

bool LeagueWorld::PollHub(LeagueBbs& bbs) {
  if (bbs.binkd->Poll(hub().address)) return true;
  ADD_FAILURE() << bbs.name << "'s binkd could not poll the hub:\n" << ReadFile(bbs.binkd->Log());
  return false;
}

// Every playing member exports and delivers before the single hub run, so the hub sees all packets
// at once; the second poll fetches what the hub wrote. Only the first `playing` members take part,
// which lets the join test run Round(2) without Charlie, and the round stops at the first failed
// step.
bool LeagueWorld::Round(std::size_t playing) {
  for (std::size_t i = 0; i < playing; ++i) {
    if (!LeagueStep(member(i), "export") || !PollHub(member(i))) return false;
  }
  if (!LeagueStep(hub(), "hub")) return false;
  for (std::size_t i = 0; i < playing; ++i) {
    if (!PollHub(member(i)) || !LeagueStep(member(i), "import")) return false;
  }
  return true;
}

}  // namespace tovrak::e2e
