/*
 * Maps mail flavours to flow-file letters and parses a "MemberMail ADDRESS flavour" value into a
 * per-address map.
 */
#include "exchange/mail_flavour.h"

#include "core/text_util.h"

namespace tovrak::exchange {

char FlavourLetter(MailFlavour flavour) {
  switch (flavour) {
    case MailFlavour::kHold: return 'h';
    case MailFlavour::kCrash: return 'c';
    case MailFlavour::kDirect: return 'd';
    case MailFlavour::kNormal: break;
  }
  // kNormal, and any value the switch does not list, gives 'f'.
  return 'f';
}

std::optional<MailFlavour> ParseMemberFlavour(std::string_view word) {
  const std::string upper = ToUpper(std::string(word));
  if (upper == "HOLD") return MailFlavour::kHold;
  if (upper == "CRASH") return MailFlavour::kCrash;
  if (upper == "DIRECT") return MailFlavour::kDirect;
  // "normal" is not a member flavour, so it is refused here.
  return std::nullopt;
}

std::string AddMemberMail(std::string_view value, std::map<FtnAddress, MailFlavour>& into) {
  const std::string text = Trim(value);
  const size_t blank = text.find_first_of(" \t");
  const auto address = ParseFtnAddress(text.substr(0, blank));
  // For "1:100/1 crash" the blank is at 7, giving "1:100/1" and "crash". With no blank, the
  // flavour word is empty and gets refused.
  const auto flavour = ParseMemberFlavour(blank == std::string::npos ? "" : Trim(text.substr(blank)));
  if (!address || !flavour) return "a MemberMail line is \"MemberMail ADDRESS hold|crash|direct\"";
  // emplace keeps the first flavour given for an address.
  if (!into.emplace(*address, *flavour).second) return "MemberMail " + ToString(*address) + " is given twice";
  return "";
}

}  // namespace tovrak::exchange
