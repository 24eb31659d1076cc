// The word wrap of a message's text, typed as one line, into its seven lines.
#pragma once

#include <string_view>

#include "formats/messages/message_record.h"

namespace tovrak {

// Places the words of `text` on lines of fewer than 80 characters (a single
// longer word fills a line of its own, cut to 80). Blanks after a blank are
// dropped; each word keeps the blank that followed it. Words that do not fit
// in seven lines are cut off at the end of the seventh.
MessageLines WrapText(std::string_view text);

}  // namespace tovrak
