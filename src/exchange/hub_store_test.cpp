#include "exchange/hub_store.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "league/standing_record.h"
#include "testing/temp_dir.h"

namespace tovrak::exchange {
namespace {

HubStore TwoMembers() {
  HubStore store;
  store.standings[{1, 2, 3, 0}] = {std::string(kStandingRecordLength, 'a'), std::string(kStandingRecordLength, 'b')};
  store.standings[{1, 2, 4, 0}] = {std::string(kStandingRecordLength, 'c')};
  store.mail[{1, 2, 3, 0}] = {std::string(991, 'm')};
  store.lastMessage[{1, 2, 4, 0}] = 7;
  return store;
}

TEST(HubStoreStandings, VisitsEachMemberAsTheStoreHoldsIt) {
  testing::TempWorkDir dir;
  const HubStore store = TwoMembers();
  SaveHubStore(dir.Path(), store);
  std::map<FtnAddress, std::vector<std::string>> seen;
  ForEachHubStandings(dir.Path(), [&](const FtnAddress& address, const std::vector<std::string>& records) {
    seen[address] = records;
  });
  EXPECT_EQ(seen, store.standings);
  int visits = 0;
  ForEachHubStandings(dir.Path() + "/none", [&](const FtnAddress&, const std::vector<std::string>&) { ++visits; });
  EXPECT_EQ(visits, 0);
}

TEST(HubStoreStandings, DamagedStoreIsAnError) {
  testing::TempWorkDir dir;
  SaveHubStore(dir.Path(), TwoMembers());
  const std::string whole = dir.Read("hub.dat");
  const auto visitNothing = [](const FtnAddress&, const std::vector<std::string>&) {};
  for (const std::string& damaged : {whole.substr(0, 300), std::string("NOTAHUB!") + whole.substr(8),
                                     // A member's count of 0xFFFFFFFF records: refused, never allocated.
                                     whole.substr(0, 20) + "\xff\xff\xff\xff" + whole.substr(24)}) {
    dir.Write("hub.dat", damaged);
    EXPECT_THROW(ForEachHubStandings(dir.Path(), visitNothing), std::runtime_error);
  }
}

}  // namespace
}  // namespace tovrak::exchange
