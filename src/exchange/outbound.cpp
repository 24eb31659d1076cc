/*
 * Builds BSO flow-file and busy-flag paths, appends to flow files, and moves packets between
 * folders. AddToFlowFile appends under the node's busy flag. StillToBeSent scans every flow file
 * in every zone folder through FileNamedBy. MoveAside moves a packet by hard link and unlink,
 * copying it first when crossing file systems.
 */
#include "exchange/outbound.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <optional>
#include <system_error>

#include "exchange/durable_file.h"
#include "exchange/packet.h"
#include "platform/fault.h"

namespace tovrak::exchange {

namespace {

namespace fs = std::filesystem;

std::string Hex(int value, int digits) {
  char text[16];
  // Produces zero-padded lowercase hex: Hex(100, 4) is "0064" and Hex(300, 3) is "12c".
  std::snprintf(text, sizeof text, "%0*x", digits, value);
  return text;
}

bool Names(const std::string& flowText, const fs::path& file) {
  size_t start = 0;
  while (start < flowText.size()) {
    size_t end = flowText.find('\n', start);
    if (end == std::string::npos) end = flowText.size();
    // The match is exact, so "/w/r1" does not match a line naming "/w/r1.tlp".
    if (FileNamedBy(flowText.substr(start, end - start)) == file.string()) return true;
    start = end + 1;
  }
  return false;
}

bool IsFlowFile(const fs::path& path) {
  const std::string extension = path.extension().string();
  // Accepts ".flo", ".clo", ".dlo", ".hlo" and ".ilo".
  return extension.size() == 4 && extension.ends_with("lo") && std::string_view("fcdhi").find(extension[1]) != std::string_view::npos;
}

// The outbound folder and its siblings for other zones ("outbound.002").
std::vector<fs::path> OutboundFolders(const fs::path& outbound) {
  std::vector<fs::path> folders = {outbound};
  const fs::path parent = outbound.parent_path().empty() ? fs::path(".") : outbound.parent_path();
  const std::string prefix = outbound.filename().string() + ".";
  std::error_code error;
  // A missing or unreadable parent leaves only `outbound` in the list, because the error is
  // recorded and not thrown.
  for (const fs::directory_entry& entry : fs::directory_iterator(parent, error)) {
    if (entry.is_directory() && entry.path().filename().string().starts_with(prefix)) folders.push_back(entry.path());
  }
  return folders;
}

[[noreturn]] void Fail(const std::string& what, const fs::path& path) {
  platform::ThrowErrno(errno, 0, what + " " + path.string());
}

}  // namespace

std::string FileNamedBy(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.empty() || line.front() == '~') return "";
  if (std::string_view("^#-@").find(line.front()) != std::string_view::npos) line.erase(0, 1);
  return line;
}

fs::path BusyFlagPath(const fs::path& flowFile) { return fs::path(flowFile).replace_extension(".bsy"); }

fs::path FlowFilePath(const fs::path& outbound, int ownZone, const FtnAddress& to, MailFlavour flavour) {
  fs::path folder = outbound;
  // For a zone other than the sender's own, the folder gets the zone in three hex digits, so zone
  // 2 gives "out.002".
  if (to.zone != ownZone) folder = outbound.string() + "." + Hex(to.zone, 3);
  const std::string node = Hex(to.net, 4) + Hex(to.node, 4);
  const std::string extension = std::string(".") + FlavourLetter(flavour) + "lo";
  // A point's flow file sits in its node's ".pnt" folder, so 1:100/2.5 gives
  // "00640002.pnt/00000005.flo".
  if (to.point != 0) return folder / (node + ".pnt") / (Hex(to.point, 8) + extension);
  return folder / (node + extension);
}

void AddToFlowFile(const fs::path& flowFile, const fs::path& file, bool deleteWhenSent, const BusyWait& wait) {
  fs::create_directories(flowFile.parent_path());
  // The flag is held from before the read until return, so the duplicate check and the append see
  // the same file.
  const BusyFlag busy(BusyFlagPath(flowFile), wait);
  const std::string text = ReadWholeFile(flowFile).value_or("");
  if (Names(text, file)) return;
  // A last line without its end gets one first, so the new line is not glued onto it.
  std::string line = (text.empty() || text.back() == '\n') ? "" : "\n";
  line += (deleteWhenSent ? "^" : "") + file.string() + "\n";
  const int fd = ::open(flowFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot open the flow file", flowFile);
  // A short write or a failed fsync counts as failure. errno is saved so that close cannot change
  // the reason reported.
  const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
  const int error = errno;
  ::close(fd);
  errno = error;
  if (!written) Fail("cannot write the flow file", flowFile);
}

bool StillToBeSent(const fs::path& outbound, const fs::path& file) {
  for (const fs::path& folder : OutboundFolders(outbound)) {
    std::error_code error;
    // The walk recurses into point folders; an error stops that folder's walk quietly.
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error)) {
      if (!it->is_regular_file() || !IsFlowFile(it->path())) continue;
      if (Names(ReadWholeFile(it->path()).value_or(""), file)) return true;
    }
  }
  return false;
}

std::vector<fs::path> PacketsIn(const fs::path& folder) {
  std::vector<fs::path> packets;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (entry.is_regular_file() && entry.path().filename().string().ends_with(kPacketExtension)) {
      packets.push_back(entry.path());
    }
  }
  std::sort(packets.begin(), packets.end());
  return packets;
}

fs::path MoveAside(const fs::path& packet, const fs::path& folder) {
  fs::create_directories(folder);
  // On another file system the bytes are copied beside the target first.
  std::optional<fs::path> copy;
  const std::string stem = packet.stem().string();
  const std::string extension = packet.extension().string();
  // Number 0 tries the packet's own name, then "p.1.tlp", "p.2.tlp" and so on.
  for (int number = 0;; ++number) {
    const fs::path target = folder / (number == 0 ? packet.filename().string() : stem + "." + std::to_string(number) + extension);
    // link() never replaces an existing name; the packet then leaves its folder.
    if (::link((copy ? *copy : packet).c_str(), target.c_str()) == 0) {
      if (copy) ::unlink(copy->c_str());
      if (::unlink(packet.c_str()) != 0) Fail("cannot remove", packet);
      SyncFolder(folder);
      SyncFolder(packet.parent_path());
      return target;
    }
    // Across file systems, link fails with EXDEV. The bytes are copied once beside the target, and
    // the same number is retried from the copy.
    if (errno == EXDEV && !copy) {
      const auto bytes = ReadWholeFile(packet);
      if (!bytes) Fail("cannot read", packet);
      copy = folder / (packet.filename().string() + ".copy");
      WriteFileReplacing(*copy, *bytes);
      --number;
      continue;
    }
    // EEXIST moves on to the next number; any other error ends the move.
    if (errno != EEXIST) Fail("cannot move into " + folder.string() + ":", packet);
  }
}

fs::path MoveToBad(const fs::path& packet) { return MoveAside(packet, packet.parent_path() / "bad"); }

}  // namespace tovrak::exchange
