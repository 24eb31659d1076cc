// A BBS name as the door compares it: upper-cased, trailing blanks removed.
#pragma once

#include <string>
#include <string_view>

#include "core/text_util.h"

namespace tovrak::exchange {

inline std::string BbsKey(std::string_view bbsName) { return ToUpper(TrimRight(bbsName)); }
inline bool SameBbs(std::string_view a, std::string_view b) { return BbsKey(a) == BbsKey(b); }

}  // namespace tovrak::exchange
