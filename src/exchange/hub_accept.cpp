/*
 * Decides whether the hub takes a member's packet. RefusalOf finds the sender among the configured
 * members by address and checks the packet's kind and league code. It also checks that the
 * sender's BBS name, every standing record's BBS field, and every message's sending BBS and
 * identity all belong to that one member. It returns the first reason found, or "".
 */
#include "exchange/hub_accept.h"

#include "core/text_util.h"
#include "core/league_name.h"
#include "exchange/message_id.h"
#include "formats/league/standing_record.h"
#include "formats/messages/message_record.h"
#include "platform/files/record_image.h"

namespace tovrak::exchange {

namespace {

// The BBS field of a standing record is the text of its first 35 bytes.
std::string StandingBbs(const std::string& record) { return platform::TextAt(RecordBytes(record), 0, 35); }

// Why a member's message cannot be taken, or "".
std::string MessageRefusal(const std::string& record, const LeagueMember& member) {
  // A message must come from the member's BBS by name and carry an identity whose origin is the
  // member's own address.
  const MessageRecord message = DecodeMessageRecord(RecordBytes(record));
  if (!SameBbs(message.fromBbs, member.bbsName)) return "a message from BBS \"" + TrimRight(message.fromBbs) + "\"";
  const std::optional<MessageId> id = ReadMessageId(record);
  if (!id || id->origin != member.address) return "a message without the member's identity";
  return "";
}

}  // namespace

// A linear search that returns the first match, so with duplicate entries in the table the earlier
// one wins.
const LeagueMember* MemberAt(const LeagueConfig& config, const FtnAddress& address) {
  for (const LeagueMember& member : config.members) {
    if (member.address == address) return &member;
  }
  return nullptr;
}

const LeagueMember* MemberNamed(const LeagueConfig& config, std::string_view bbsName) {
  for (const LeagueMember& member : config.members) {
    if (SameBbs(member.bbsName, bbsName)) return &member;
  }
  return nullptr;
}

// Membership is checked first, so `member` is non-null for every later check. With only a header
// (empty standings and messages) this checks the header alone.
std::string RefusalOf(const Packet& packet, const LeagueConfig& config) {
  const PacketHeader& header = packet.header;
  const LeagueMember* member = MemberAt(config, header.sender);
  if (member == nullptr) return "its sender " + ToString(header.sender) + " is not a member";
  if (header.kind != PacketKind::kMemberExport) return "it is not a member's packet";
  if (header.leagueCode != config.leagueCode) return "it is of league \"" + header.leagueCode + "\"";
  if (!SameBbs(header.senderBbs, member->bbsName)) {
    return "its sender calls itself \"" + TrimRight(header.senderBbs) + "\", not \"" + member->bbsName + "\"";
  }
  // Any record naming another BBS refuses the whole packet, not just that record.
  for (const std::string& record : packet.standings) {
    if (!SameBbs(StandingBbs(record), member->bbsName)) {
      return "it holds a record of BBS \"" + TrimRight(StandingBbs(record)) + "\"";
    }
  }
  for (const std::string& record : packet.messages) {
    if (std::string why = MessageRefusal(record, *member); !why.empty()) return "it holds " + why;
  }
  return "";
}

}  // namespace tovrak::exchange
