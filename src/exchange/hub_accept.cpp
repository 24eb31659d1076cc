#include "exchange/hub_accept.h"

#include <utility>

#include "core/text_util.h"
#include "exchange/message_id.h"
#include "league/standing_record.h"
#include "messages/message_record.h"
#include "platform/record_image.h"

namespace tovrak::exchange {

namespace {

using Range = std::pair<size_t, size_t>;  // first byte, one past the last

// Standing records: BBS and name; game id to month's games; the percentage.
constexpr Range kStandingText[] = {{0, 60}, {68, 90}, {94, 99}};
// Messages: names, date and BBSes; the seven lines; the subject.
constexpr Range kMessageText[] = {{2, 132}, {132, 692}, {933, 968}};

template <size_t N>
void BlankControls(std::string& record, const Range (&ranges)[N]) {
  for (const auto& [first, end] : ranges) {
    for (size_t i = first; i < end && i < record.size(); ++i) {
      const auto code = static_cast<unsigned char>(record[i]);
      if (code < 32 || code == 127) record[i] = ' ';
    }
  }
}

std::span<const uint8_t> Bytes(const std::string& record) {
  return {reinterpret_cast<const uint8_t*>(record.data()), record.size()};
}

std::string StandingBbs(const std::string& record) { return platform::TextAt(Bytes(record), 0, 35); }

// Why a member's message cannot be taken, or "".
std::string MessageRefusal(const std::string& record, const LeagueMember& member) {
  const MessageRecord message = DecodeMessageRecord(Bytes(record));
  if (BbsKey(message.fromBbs) != BbsKey(member.bbsName)) return "a message from BBS \"" + TrimRight(message.fromBbs) + "\"";
  const std::optional<MessageId> id = ReadMessageId(record);
  if (!id || id->origin != member.address) return "a message without the member's identity";
  return "";
}

}  // namespace

std::string BbsKey(std::string_view bbsName) { return ToUpper(TrimRight(bbsName)); }

const LeagueMember* MemberAt(const LeagueConfig& config, const FtnAddress& address) {
  for (const LeagueMember& member : config.members) {
    if (member.address == address) return &member;
  }
  return nullptr;
}

const LeagueMember* MemberNamed(const LeagueConfig& config, std::string_view bbsName) {
  const std::string key = BbsKey(bbsName);
  for (const LeagueMember& member : config.members) {
    if (BbsKey(member.bbsName) == key) return &member;
  }
  return nullptr;
}

std::string RefusalOf(const Packet& packet, const LeagueConfig& config) {
  const PacketHeader& header = packet.header;
  const LeagueMember* member = MemberAt(config, header.sender);
  if (member == nullptr) return "its sender " + ToString(header.sender) + " is not a member";
  if (header.kind != PacketKind::kMemberExport) return "it is not a member's packet";
  if (header.leagueCode != config.leagueCode) return "it is of league \"" + header.leagueCode + "\"";
  if (BbsKey(header.senderBbs) != BbsKey(member->bbsName)) {
    return "its sender calls itself \"" + TrimRight(header.senderBbs) + "\", not \"" + member->bbsName + "\"";
  }
  for (const std::string& record : packet.standings) {
    if (BbsKey(StandingBbs(record)) != BbsKey(member->bbsName)) {
      return "it holds a record of BBS \"" + TrimRight(StandingBbs(record)) + "\"";
    }
  }
  for (const std::string& record : packet.messages) {
    if (std::string why = MessageRefusal(record, *member); !why.empty()) return "it holds " + why;
  }
  return "";
}

void BlankStandingControls(std::string& record) { BlankControls(record, kStandingText); }
void BlankMessageControls(std::string& record) { BlankControls(record, kMessageText); }

}  // namespace tovrak::exchange
