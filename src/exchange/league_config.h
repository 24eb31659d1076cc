// The exchange program's configuration file: one setting per line, "Name
// value", names in any case, "#" starts a comment line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <map>
#include <string>
#include <vector>

#include "exchange/ftn_address.h"
#include "exchange/league_key.h"
#include "exchange/mail_flavour.h"
#include "exchange/packet_file.h"

namespace tovrak::exchange {

// A member of the league, in the hub's table.
struct LeagueMember {
  FtnAddress address;
  std::string password;  // the binkd session password (binkd checks it)
  std::string bbsName;   // must equal that BBS's door configuration line 2
  std::optional<LeagueKey> key;  // "MemberKey ADDRESS HEX": the key this member signs with
};

struct LeagueConfig {
  std::string bbsName;                // "BbsName": this BBS, as configuration line 2 of its door
  std::string leagueCode;             // "LeagueCode": two characters
  FtnAddress address;                 // "Address": this BBS's FTN address
  FtnAddress hub;                     // "Hub": the hub's address (the hub's own on the hub)
  std::filesystem::path doorDir;      // "DoorDir": the door's directory (TOVRAK.ISC, .MSG, .T10)
  std::filesystem::path inbound;      // "Inbound": binkd's (secure) inbound folder
  std::filesystem::path outbound;     // "Outbound": binkd's outbound (BSO) folder for Address's zone
  std::filesystem::path workDir;      // "WorkDir": packets, state, bad/ and the log (default DoorDir/league)
  std::vector<LeagueMember> members;  // "Member ADDRESS PASSWORD BBS NAME" lines (the hub's table)
  uint64_t maxPacketBytes = kDefaultMaxPacketBytes;  // "MaxPacketSize": MiB; a bigger packet goes to bad/
  std::optional<LeagueKey> key;       // "Key": the key this member shares with the hub (a member's only)
  std::map<FtnAddress, MailFlavour> memberMail;      // "MemberMail ADDRESS FLAVOUR": a member's flow files (default hold)
};

// Whether the Member table lists `address`.
bool IsMember(const LeagueConfig& config, const FtnAddress& address);

// The settings of `path`, or the first problem found in `error` (the line
// number and what is wrong), with `config` left as far as it was read. A
// file holding keys that its group or others may read or write is refused.
struct LeagueConfigResult {
  LeagueConfig config;
  std::string error;
};
LeagueConfigResult ReadLeagueConfig(const std::filesystem::path& path);

// The folders the exchange program keeps its files in. Packets written to
// OutFolder wait for the mailer (a flow file names them); DoneFolder keeps
// the inbound's replays for the sysop; BadFolder, beside the inbound's
// packets, those that could not be used (MoveToBad).
std::filesystem::path OutFolder(const LeagueConfig& config);
std::filesystem::path DoneFolder(const LeagueConfig& config);
std::filesystem::path BadFolder(const LeagueConfig& config);

}  // namespace tovrak::exchange
