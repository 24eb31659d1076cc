/*
 * Tests who PeerMayWatch admits, the wording of the refusal, reading credentials from a connected
 * socket pair, and resolving the watch group by name. kDoorUser and kWatchers need not exist as a
 * user or group, because PeerMayWatch only compares ids.
 */
#include "platform/watch/watch_access.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tovrak::platform {
namespace {

constexpr uid_t kDoorUser = 1000;
constexpr gid_t kWatchers = 500;

TEST(WatchAccessTest, DoorUserRootAndWatchGroupMayWatch) {
  struct Case {
    const char* who;
    PeerCredentials peer;
    std::optional<gid_t> group;
    bool allowed;
  };
  // The third case shows that membership counts only when a watch group is set: the peer's primary
  // and supplementary group equal kWatchers, yet it is refused.
  const Case cases[] = {
      {"the door's own user", {kDoorUser, 100, {}}, std::nullopt, true},
      {"root", {0, 0, {}}, std::nullopt, true},
      {"another user, no watch group", {1001, kWatchers, {kWatchers}}, std::nullopt, false},
      {"another user outside the watch group", {1001, 100, {20, 24}}, kWatchers, false},
      {"primary group is the watch group", {1001, kWatchers, {}}, kWatchers, true},
      {"supplementary group is the watch group", {1001, 100, {20, kWatchers}}, kWatchers, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PeerMayWatch(c.peer, {kDoorUser, c.group}), c.allowed) << c.who;
  }
}

TEST(WatchAccessTest, RefusalNamesTheUser) {
  EXPECT_EQ(WatchRefusal({1001, 100, {}}), "user 1001 may not watch this node");
}

// Both ends of a socketpair belong to this process, so the peer's ids are this process's effective
// ids.
TEST(WatchAccessTest, PeerCredentialsAreTheConnectedProcesses) {
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  const std::optional<PeerCredentials> peer = ReadPeerCredentials(pair[0]);
  close(pair[0]);
  close(pair[1]);
  ASSERT_TRUE(peer);
  EXPECT_EQ(peer->uid, geteuid());
  EXPECT_EQ(peer->gid, getegid());
  // An invalid descriptor makes getsockopt fail, which gives nullopt.
  EXPECT_EQ(ReadPeerCredentials(-1), std::nullopt);
}

TEST(WatchAccessTest, WatchGroupByName) {
  std::string problem;
  // Relies on a group named root with gid 0 existing on the host.
  const WatchAccess root = OwnWatchAccess("root", problem);
  EXPECT_EQ(root.doorUid, getuid());
  EXPECT_EQ(root.watchGroup, gid_t{0});
  EXPECT_EQ(problem, "");
  const WatchAccess unknown = OwnWatchAccess("no-such-group-here", problem);
  EXPECT_EQ(unknown.watchGroup, std::nullopt);
  EXPECT_EQ(problem, "TOVRAK_WATCH_GROUP names no group: no-such-group-here");
  // OwnWatchAccess writes problem only when a lookup fails, so the previous message would
  // otherwise still be there for the empty-name check.
  problem.clear();
  EXPECT_EQ(OwnWatchAccess("", problem).watchGroup, std::nullopt);
  EXPECT_EQ(problem, "");
}

}  // namespace
}  // namespace tovrak::platform
