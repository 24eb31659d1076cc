// The sysop's chat with the caller (F10): lines typed on either side appear
// on both screens until the sysop presses ESC; the caller gets the chat's
// minutes back.
#pragma once

#include "door/session.h"

namespace tovrak {

void SysopChat(Session& session);

}  // namespace tovrak
