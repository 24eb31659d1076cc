// What one visit to the message center keeps between reading and sending:
// the reply, when the caller answers a message just read.
#pragma once

#include <string>

#include "messages/message_record.h"

namespace tovrak {

struct MessageSession {
  bool replyMode = false;
  std::string replyTo;       // the sender of the message answered
  std::string replyBbs;
  std::string replySubject;
  MessageLines replyLines{};  // shown above the reply's text field
};

}  // namespace tovrak
