// The flavour of a BSO flow file, which tells the mailer when to send what it
// names: hold (".hlo": only when the node calls), crash (".clo": call it now),
// direct (".dlo": call it, never through another node) or normal (".flo").
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/ftn_address.h"

namespace tovrak::exchange {

enum class MailFlavour { kNormal, kHold, kCrash, kDirect };

inline constexpr MailFlavour kAllFlavours[] = {MailFlavour::kNormal, MailFlavour::kHold, MailFlavour::kCrash,
                                               MailFlavour::kDirect};

// The flow file's first letter: 'f', 'h', 'c' or 'd'.
char FlavourLetter(MailFlavour flavour);
// "hold", "crash" or "direct", in any case; nothing for another word.
std::optional<MailFlavour> ParseMemberFlavour(std::string_view word);

// The value of a "MemberMail ADDRESS hold|crash|direct" line added to `into`;
// an error text, or "".
std::string AddMemberMail(std::string_view value, std::map<FtnAddress, MailFlavour>& into);

}  // namespace tovrak::exchange
