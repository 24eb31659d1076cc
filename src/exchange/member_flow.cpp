/*
 * Rewrites a node's four flow files so that all the hub's out-folder packets are named in one
 * flavour's file. ReadFlows splits each file into the hub's lines and the rest. Under the node's
 * busy flag, SendToMember rebuilds the chosen file and then strips the hub's lines from the other
 * flavours' files. ForgetMember strips them from every file.
 */
#include "exchange/member_flow.h"

#include <algorithm>
#include <string>
#include <vector>

#include "exchange/durable_file.h"
#include "exchange/outbound.h"
#include "exchange/packet.h"

namespace tovrak::exchange {

namespace {

namespace fs = std::filesystem;

// One of the node's flow files: the lines naming the out folder's packets
// (ours) and the rest, as they were.
struct FlowLines {
  MailFlavour flavour = MailFlavour::kNormal;
  fs::path path;
  std::vector<std::string> ours;
  std::vector<std::string> others;
};

bool IsOurs(const std::string& line, const fs::path& outFolder) {
  const std::string named = FileNamedBy(line);
  // A line counts only when its named file sits directly in the out folder. A line already sent
  // ("~") names nothing and is never ours.
  return !named.empty() && fs::path(named).parent_path().lexically_normal() == outFolder.lexically_normal();
}

bool NamesStandings(const std::string& line) {
  const std::string suffix =
      "-" + std::to_string(static_cast<int>(PacketKind::kHubStandings)) + std::string(kPacketExtension);
  return FileNamedBy(line).ends_with(suffix);
}

std::vector<FlowLines> ReadFlows(const MemberFlow& flow) {
  std::vector<FlowLines> flows;
  // There is one entry per flavour, even when a flow file does not exist.
  for (const MailFlavour flavour : kAllFlavours) {
    FlowLines lines{.flavour = flavour, .path = FlowFilePath(flow.outbound, flow.ownZone, flow.member, flavour)};
    const auto text = ReadWholeFile(lines.path);
    for (size_t start = 0; text && start < text->size();) {
      // find gives npos for a last line without its end, and min turns that into the text's size.
      const size_t end = std::min(text->find('\n', start), text->size());
      std::string line = text->substr(start, end - start);
      start = end + 1;
      // Blank lines, including a lone "\r", are dropped and so vanish on a rewrite.
      if (line.empty() || line == "\r") continue;
      (IsOurs(line, flow.outFolder) ? lines.ours : lines.others).push_back(std::move(line));
    }
    flows.push_back(std::move(lines));
  }
  return flows;
}

// Writes a flow file anew with `lines`, or deletes it when there are none.
void Rewrite(const fs::path& path, const std::vector<std::string>& lines) {
  if (lines.empty()) {
    fs::remove(path);
    return;
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  WriteFileReplacing(path, text);
}

fs::path FlowOf(const MemberFlow& flow, MailFlavour flavour) {
  return FlowFilePath(flow.outbound, flow.ownZone, flow.member, flavour);
}

}  // namespace

void SendToMember(const MemberFlow& flow, const fs::path& packet, bool deleteWhenSent, const BusyWait& wait) {
  const fs::path target = FlowOf(flow, flow.flavour);
  fs::create_directories(target.parent_path());
  // BusyFlagPath gives the same ".bsy" name for every flavour, so this one flag covers all four
  // files. The files are read only once the flag is held.
  const BusyFlag busy(BusyFlagPath(target), wait);
  const std::vector<FlowLines> flows = ReadFlows(flow);
  const bool standings = NamesStandings(packet.string());
  std::vector<std::string> lines;
  for (const FlowLines& file : flows) {
    if (file.flavour == flow.flavour) lines = file.others;
  }
  for (const FlowLines& file : flows) {
    for (const std::string& line : file.ours) {
      // The packet's own older line is dropped so that it is named once, and last. A standings
      // packet also drops every older standings line.
      if (FileNamedBy(line) == packet.string() || (standings && NamesStandings(line))) continue;
      lines.push_back(line);
    }
  }
  lines.push_back((deleteWhenSent ? "^" : "") + packet.string());
  // The new list is written before the old lines go, so a kill between
  // names a packet twice, never not at all.
  Rewrite(target, lines);
  for (const FlowLines& file : flows) {
    // Files holding none of our lines are left untouched.
    if (file.flavour != flow.flavour && !file.ours.empty()) Rewrite(file.path, file.others);
  }
}

bool ForgetMember(const MemberFlow& flow, const BusyWait& wait) {
  const std::vector<FlowLines> flows = ReadFlows(flow);
  bool ours = false;
  // This first read, done without the flag, avoids taking the flag when there is nothing to drop.
  for (const FlowLines& file : flows) ours = ours || !file.ours.empty();
  if (!ours) return false;
  const BusyFlag busy(BusyFlagPath(FlowOf(flow, flow.flavour)), wait);
  // The files are read again under the flag, since they may have changed after the check.
  for (const FlowLines& file : ReadFlows(flow)) {
    if (!file.ours.empty()) Rewrite(file.path, file.others);
  }
  return true;
}

}  // namespace tovrak::exchange
