// binkd's outbound in the BinkleyTerm style (BSO): a flow file per node that
// names the files to send to it, and the inbound folder's packets.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "exchange/busy_flag.h"
#include "exchange/ftn_address.h"
#include "exchange/mail_flavour.h"

namespace tovrak::exchange {

// The flow file of `flavour` for `to` under `outbound` (the folder of the
// sender's own zone; other zones in "outbound.zzz", points in "NNNNnnnn.pnt").
std::filesystem::path FlowFilePath(const std::filesystem::path& outbound, int ownZone, const FtnAddress& to,
                                   MailFlavour flavour = MailFlavour::kNormal);
// The node's busy flag beside its flow file `flowFile` (any flavour).
std::filesystem::path BusyFlagPath(const std::filesystem::path& flowFile);
// The file a flow-file line names, its directive character ("^" delete, "#"
// truncate, "-" or "@" leave) dropped; "" for a line already sent ("~").
std::string FileNamedBy(std::string line);
// Adds a line naming `file` (an absolute path) to the flow file, unless the
// file already names it; "^" before it when the mailer should delete the file
// once sent. Made while holding the node's busy flag (BusyFlag), so a mailer
// in a session with that node never rewrites or removes the flow file under
// it; a live flag already there is waited for as `wait` says, then TryLater
// (the node is busy).
void AddToFlowFile(const std::filesystem::path& flowFile, const std::filesystem::path& file, bool deleteWhenSent,
                   const BusyWait& wait = {});
// True when some flow file under `outbound` still names `file` to be sent.
bool StillToBeSent(const std::filesystem::path& outbound, const std::filesystem::path& file);

// The packet files in `folder` (names ending in .tlp), sorted by name.
std::vector<std::filesystem::path> PacketsIn(const std::filesystem::path& folder);
// Moves a packet into `folder` (made when missing; on another file system
// too), never overwriting: a name taken gets ".1", ".2" ... before its
// extension. Returns where it went.
std::filesystem::path MoveAside(const std::filesystem::path& packet, const std::filesystem::path& folder);
// Moves a packet that cannot be used into "bad/" beside it (MoveAside).
std::filesystem::path MoveToBad(const std::filesystem::path& packet);

}  // namespace tovrak::exchange
