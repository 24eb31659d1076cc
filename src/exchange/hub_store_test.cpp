/*
 * Tests the hub's store file. A helper writes hub.dat through a StandingsSpool and SaveHubStore.
 * The tests then check that ForEachHubStandings reads each member's records back, removes
 * hub.spool, and leaves the mail and message numbers loadable. Damaged copies of the file must
 * throw std::runtime_error.
 */
#include "exchange/hub_store.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "formats/league/standing_record.h"
#include "testing/temp_dir.h"

namespace tovrak::exchange {
namespace {

using Standings = std::map<FtnAddress, std::vector<std::string>>;

// Two members, one with two records and one with one. Each record is exactly kStandingRecordLength
// bytes of a single letter, so the map comparison catches a record under the wrong member or in
// the wrong order.
const Standings kTwoMembers = {
    {{1, 2, 3, 0}, {std::string(kStandingRecordLength, 'a'), std::string(kStandingRecordLength, 'b')}},
    {{1, 2, 4, 0}, {std::string(kStandingRecordLength, 'c')}}};

// hub.dat in `dir` holding kTwoMembers, a message waiting and a message number.
void SaveTwoMembers(const testing::TempWorkDir& dir) {
  HubStore store;
  StandingsSpool spool(dir.Path());
  // For each member, the store's standings entry is whatever spool.Add returns for its records, so
  // the records reach hub.dat by way of the spool in dir.
  for (const auto& [address, records] : kTwoMembers) store.standings[address] = spool.Add(records);
  store.mail[{1, 2, 3, 0}] = {std::string(991, 'm')};
  // The key pairs member 1:2/4 with 9 and holds 7; the test reads 7 back under the same key after
  // the standings are visited.
  store.lastMessage[{{1, 2, 4, 0}, 9}] = 7;
  SaveHubStore(dir.Path(), store);
}

TEST(HubStoreStandings, VisitsEachMemberAsTheStoreHoldsIt) {
  testing::TempWorkDir dir;
  SaveTwoMembers(dir);
  Standings seen;
  ForEachHubStandings(dir.Path(), [&](const FtnAddress& address, const std::vector<std::string>& records) {
    seen[address] = records;
  });
  EXPECT_EQ(seen, kTwoMembers);
  EXPECT_FALSE(dir.Exists("hub.spool"));  // the round's spool goes with it
  // Visiting the standings must leave the rest of hub.dat loadable, with the mail and the message
  // number unchanged.
  const HubStore loaded = LoadHubStore(dir.Path());
  EXPECT_EQ(loaded.mail.at({1, 2, 3, 0}), std::vector<std::string>{std::string(991, 'm')});
  EXPECT_EQ(loaded.lastMessage.at({{1, 2, 4, 0}, 9}), 7u);
  int visits = 0;
  // A folder that holds no store is visited without error and calls the visitor zero times.
  ForEachHubStandings(dir.Path() + "/none", [&](const FtnAddress&, const std::vector<std::string>&) { ++visits; });
  EXPECT_EQ(visits, 0);
}

TEST(HubStoreStandings, DamagedStoreIsAnError) {
  testing::TempWorkDir dir;
  SaveTwoMembers(dir);
  const std::string whole = dir.Read("hub.dat");
  const auto visitNothing = [](const FtnAddress&, const std::vector<std::string>&) {};
  // Three damaged copies: the file cut to 300 bytes, its first eight bytes replaced by another
  // tag, and a record count patched in at offset 20.
  for (const std::string& damaged : {whole.substr(0, 300), std::string("NOTAHUB!") + whole.substr(8),
                                     // A member's count of 0xFFFFFFFF records: refused, never allocated.
                                     whole.substr(0, 20) + "\xff\xff\xff\xff" + whole.substr(24)}) {
    dir.Write("hub.dat", damaged);
    // Every damaged copy must throw std::runtime_error instead of returning normally.
    EXPECT_THROW(ForEachHubStandings(dir.Path(), visitNothing), std::runtime_error);
  }
}

}  // namespace
}  // namespace tovrak::exchange
