// The door's site gathered from the door's files in the working directory:
// the player file or the league file, TOVRAK.T10, the Hall of Fame and the
// bulletins the configuration names.
#pragma once

#include <string>

#include "formats/config/game_options.h"
#include "platform/clock.h"
#include "publish/member_site.h"

namespace tovrak::publish {

// `bbsName` is the configuration's line 2. Files not yet made read as empty;
// a bulletin that is missing gets no page.
MemberSite GatherMemberSite(const GameOptions& options, const std::string& bbsName, platform::Clock& clock);

}  // namespace tovrak::publish
