// What one visit to the message center keeps between reading and sending:
// the way to find a recipient, and the reply, when the caller answers a
// message just read.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "formats/messages/message_record.h"

namespace tovrak {

// A message's recipient: his name as the files keep it (his league name) and
// his BBS.
struct Recipient {
  std::string name;
  std::string bbs;
};

// A new message's recipient by the name typed (in capitals), or none when he
// is not a current player. The main flow hands it in: the player file, or
// the league's players when the league is on.
using RecipientFinder = std::function<std::optional<Recipient>(const std::string& toName)>;

struct MessageVisit {
  RecipientFinder findRecipient;
  bool replyMode = false;
  std::string replyTo;       // the sender of the message answered
  std::string replyBbs;
  std::string replySubject;
  MessageLines replyLines{};  // shown above the reply's text field
};

}  // namespace tovrak
