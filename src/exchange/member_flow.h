// The hub's flow files for one member: the packets of the hub's out folder
// named for it, in the flow file of the member's flavour, with no older
// standings packet left beside a newer one.
#pragma once

#include <filesystem>

#include "exchange/busy_flag.h"
#include "exchange/ftn_address.h"
#include "exchange/mail_flavour.h"

namespace tovrak::exchange {

struct MemberFlow {
  std::filesystem::path outbound;   // binkd's outbound of the hub's zone
  int ownZone = 0;                  // the hub's zone
  FtnAddress member;
  MailFlavour flavour = MailFlavour::kHold;
  std::filesystem::path outFolder;  // the hub's packets
};

// Names `packet` (a file of the out folder) in the member's flow file of its
// flavour, "^" first when the mailer should delete it once sent, under the
// node's busy flag (waited for as `wait` says). A standings packet replaces
// the older standings packets named there. Lines naming the out folder's
// packets in the node's flow files of another flavour move into this one;
// every other line stays as it is.
void SendToMember(const MemberFlow& flow, const std::filesystem::path& packet, bool deleteWhenSent,
                  const BusyWait& wait);

// Drops from the node's flow files every line naming a packet of the out
// folder (a member taken out of the table); a flow file left empty is
// deleted. The packets are then named nowhere and are removed as sent.
// False when there was no such line.
bool ForgetMember(const MemberFlow& flow, const BusyWait& wait);

}  // namespace tovrak::exchange
