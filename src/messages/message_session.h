// What one visit to the message center keeps between reading and sending:
// the way to find a recipient, and the reply, when the caller answers a
// message just read.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "messages/message_record.h"

namespace tovrak {

// A new message's recipient by name (in capitals): his BBS, or none when he
// is not a current player. The main flow hands it in: the player file, or
// the league's players when the league is on.
using RecipientFinder = std::function<std::optional<std::string>(const std::string& toName)>;

struct MessageSession {
  RecipientFinder findRecipient;
  bool replyMode = false;
  std::string replyTo;       // the sender of the message answered
  std::string replyBbs;
  std::string replySubject;
  MessageLines replyLines{};  // shown above the reply's text field
};

}  // namespace tovrak
