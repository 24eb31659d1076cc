// The message file is not kept yet: no messages wait, and the message center
// has nothing to show.
#include "tovrak/messages/message_center.h"

namespace tovrak {

int CountWaitingMessages(Game&) { return 0; }
void RunMessageCenter(Game&) {}

}  // namespace tovrak
