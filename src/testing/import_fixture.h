// A member BBS's door folder, inbound and work folder under one root, with
// the hub's packets made to order: what the import's tests share.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "exchange/league_config.h"
#include "exchange/packet.h"
#include "formats/messages/message_record.h"

namespace tovrak::testing {

inline constexpr const char* kMemberBbs = "The Dugout BBS";
inline constexpr const char* kOtherBbs = "Batter Up BBS";

// The key member 1:100/2 shares with its hub, and the hub's test epoch.
inline constexpr const char* kMemberKeyHex = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
inline constexpr uint64_t kHubEpoch = 0x4855420000000001;

// The configuration of member 1:100/2 of league "01", hub 1:100/1, with its
// folders under `root` (the door's folder is `root` itself) and its Key;
// made on disk.
exchange::LeagueConfig MemberConfig(const std::filesystem::path& root);

// A player's standing record of `bbs`.
std::string StandingOf(const std::string& bbs, const std::string& name, int won = 1, int lost = 0);
// A waiting message for `toName` on `toBbs` from a player of kOtherBbs, with
// the identity (1:100/3, `number`).
std::string MessageOf(const std::string& toName, const std::string& toBbs, uint32_t number,
                      const std::string& subject = "Good game");

// A signed packet of the hub of `config`, league "01", epoch kHubEpoch, with
// `sequence`; a standings packet carries a record 1 held by "ACE" and a
// ten-best list.
exchange::Packet HubPacket(exchange::PacketKind kind, uint32_t sequence);
// Writes the packet into the inbound under its own file name, signed for the
// member with its key when the packet is of version 2; its path.
std::filesystem::path Deliver(const exchange::LeagueConfig& config, const exchange::Packet& packet);

// TOVRAK.ISC with a fresh record 1 and `entries` after it.
void WriteStandingsFile(const exchange::LeagueConfig& config, const std::vector<std::string>& entries);
// TOVRAK.MSG holding `messages`.
void WriteMessageFile(const exchange::LeagueConfig& config, const std::vector<MessageRecord>& messages);
// The records of one of the door's record files, each as bytes.
std::vector<std::string> RecordsOf(const std::filesystem::path& file, size_t length);
// Every file under `root` (by path relative to it) with its bytes.
std::map<std::string, std::string> FilesUnder(const std::filesystem::path& root);

}  // namespace tovrak::testing
