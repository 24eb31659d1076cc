#include "app/watch_command.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "testing/stale_socket.h"
#include "testing/temp_dir.h"

namespace tovrak {
namespace {

// A listener that accepts nobody, its queue filled by clients that wait: a
// door held up elsewhere, as `tovrak watch` meets it.
class BusyListener {
 public:
  explicit BusyListener(const std::string& path) {
    fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(fd_, 0), 0);
    for (int i = 0; i < 4; ++i) {
      const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
      if (connect(client, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(client);
        break;
      }
      clients_.push_back(client);
    }
  }
  ~BusyListener() {
    for (const int fd : clients_) close(fd);
    close(fd_);
  }
  BusyListener(const BusyListener&) = delete;
  BusyListener& operator=(const BusyListener&) = delete;

 private:
  int fd_ = -1;
  std::vector<int> clients_;
};

// A socket nobody listens on is left out; a door that lets nobody in within
// the time-out is listed with the reason, and the listing says so.
TEST(WatchCommandTest, UnreachableNodesAreListedWithTheReason) {
  testing::TempWorkDir dir;
  EXPECT_EQ(NodeListing(RunningNodes(dir.Path(), getuid())), "No node is running.\n");
  testing::LeaveStaleSocket(dir.PathTo("node-7.sock"));
  EXPECT_EQ(NodeListing(RunningNodes(dir.Path(), getuid())), "No node is running.\n");

  const BusyListener busy(dir.PathTo("node-2.sock"));
  const std::vector<NodeEntry> nodes = RunningNodes(dir.Path(), getuid());
  ASSERT_EQ(nodes.size(), 1u);
  EXPECT_EQ(nodes[0].node, 2);
  EXPECT_FALSE(nodes[0].status);
  EXPECT_EQ(NodeListing(nodes),
            "Node  Minutes left  Caller\n"
            "   2             ?  (cannot be watched: the door is busy and let nobody in within 2 seconds)\n");
}

TEST(WatchCommandTest, ListingBlanksWhatTheDoorSent) {
  const std::vector<NodeEntry> nodes = {{1, platform::NodeStatus{1, 42, "Joe\x1b]2;x\x07 Caf\x82"}, ""},
                                        {3, std::nullopt, "user 1001 may not watch this node"}};
  EXPECT_EQ(NodeListing(nodes),
            "Node  Minutes left  Caller\n"
            "   1            42  Joe ]2;x  Caf\u00e9\n"
            "   3             ?  (cannot be watched: user 1001 may not watch this node)\n");
}

}  // namespace
}  // namespace tovrak
