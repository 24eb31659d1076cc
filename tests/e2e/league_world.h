// A league on one machine for end-to-end tests: a hub and member BBSes, each
// with its door directory, its tovrak-league configuration and its own binkd
// on its own loopback port. A round is what the sysops' schedules do: every
// member exports and polls the hub, the hub runs its round, every member
// polls the hub again and imports.
#pragma once

#include "bbs_tree.h"
#include "league_binkd.h"
#include "pty_runner.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tovrak::e2e {

struct LeagueBbs {
  std::string name;      // the door's configuration line 2
  std::string address;   // FTN
  std::string password;  // the binkd session password between a member and the hub
  std::uint16_t port = 0;
  BbsTree tree;
  std::unique_ptr<Binkd> binkd;
  std::filesystem::path door_config;    // tovrak.cfg, the league on
  std::filesystem::path league_config;  // tovrak-league.cfg
  std::string key;                      // a member's league key, 64 hex digits

  // What the door shows last on this BBS.
  std::string Farewell() const { return "Please wait while " + name + " reloads."; }
};

// The players of a TOVRAK.ISC: (BBS, name) to (won, lost), names as stored
// without their trailing blanks; and its record 1 as it is.
struct LeagueStandings {
  std::map<std::pair<std::string, std::string>, std::pair<int, int>> players;
  std::vector<std::uint8_t> record1;
};
LeagueStandings ReadStandings(const std::filesystem::path& door_dir);

class LeagueWorld {
 public:
  static constexpr const char* kLeagueCode = "01";

  // The hub at 1:100/1 and one member per name at 1:100/2 and up; with
  // `with_keys`, each member has a league key (Key on the member, MemberKey
  // on the hub, the files readable by their owner only). Throws
  // std::runtime_error when the files cannot be made.
  explicit LeagueWorld(const std::vector<std::string>& member_names, bool with_keys = true);

  // Writes the hub's configuration with every member's key, then each
  // member's with its own: the order a league that had no keys takes them.
  void AddKeys();

  LeagueBbs& hub() { return *bbses_.front(); }
  LeagueBbs& member(std::size_t index) { return *bbses_.at(index + 1); }
  std::size_t members() const { return bbses_.size() - 1; }

  // Starts every BBS's binkd server.
  void StartServers();
  // Runs `tovrak-league COMMAND [ARGS]` with the BBS's configuration.
  PtyExit League(const LeagueBbs& bbs, const std::string& command, const std::vector<std::string>& args = {}) const;
  // The same with `env` added to its environment and `preload` preloaded (a kill point).
  PtyExit LeagueWith(const LeagueBbs& bbs, const std::string& command, std::vector<std::string> env,
                     const std::string& preload) const;
  // Runs `tovrak publish SITE CONFIG` in the BBS's door directory.
  PtyExit PublishDoor(const LeagueBbs& bbs, const std::filesystem::path& site) const;
  // One exchange round; false, with a test failure naming the step, when a step fails.
  bool Round() { return Round(members()); }
  // A round of the first `playing` members only (the others have not joined yet).
  bool Round(std::size_t playing);

 private:
  bool LeagueStep(const LeagueBbs& bbs, const std::string& command) const;
  bool PollHub(LeagueBbs& bbs);
  void WriteLeagueConfig(LeagueBbs& bbs) const;

  bool with_keys_;
  std::vector<std::unique_ptr<LeagueBbs>> bbses_;  // the hub first
};

}  // namespace tovrak::e2e
