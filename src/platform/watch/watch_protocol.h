// What the door and `tovrak watch` say over a node's watch socket. The client
// sends one line, ATTACH or STATUS; the door answers one line, "OK" (with the
// node's status for STATUS) or "NO" and the reason. After "OK" to ATTACH the
// socket carries the sysop's screen one way and keys the other until the
// client closes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tovrak::platform {

inline constexpr std::string_view kWatchAttach = "ATTACH";
inline constexpr std::string_view kWatchStatus = "STATUS";
inline constexpr std::string_view kWatchOk = "OK";
inline constexpr std::string_view kWatchNo = "NO";
// The longest request or answer line.
inline constexpr size_t kWatchLineMax = 200;

// "node-3.sock": the socket of node 3 in the watch directory.
std::string WatchSocketName(int node);
// The node of a socket's file name, when it is one.
std::optional<int> WatchSocketNode(std::string_view fileName);

struct NodeStatus {
  int node = 0;
  int minutesLeft = 0;
  std::string caller;
};

// "OK 3 42 Joe Caller" and back.
std::string StatusAnswer(const NodeStatus& status);
std::optional<NodeStatus> ParseStatusAnswer(std::string_view line);

// "NO reason".
std::string Refusal(std::string_view reason);

// "ATTACH xterm-256color": the watcher's TERM goes with its request, for the
// sysop's shell. A TERM that is no plain terminal name is left out.
std::string AttachRequest(std::string_view term);
// The TERM of an attach request ("" when it gives none), or nullopt when
// `line` is no attach request.
std::optional<std::string> ParseAttachRequest(std::string_view line);

// What a door sent, fit to show on the watcher's terminal: control bytes
// blanked, the PC's characters above 127 as UTF-8.
std::string ShownText(std::string_view cp437);

// The xterm report of a terminal's size, ESC [ 8 ; rows ; cols t.
std::string SizeReport(int rows, int cols);

}  // namespace tovrak::platform
