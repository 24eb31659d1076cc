// Replays every golden run through the real binary and compares what it
// leaves with the transcript kept under tests/golden/runs/<run>. With
// TOVRAK_GOLDEN_RECORD=1 in the environment the transcripts are written anew
// instead (tools/record-golden).
#include "golden_run.h"
#include "golden_session.h"
#include "transcript.h"

#include "../e2e/pty_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tovrak::golden {
namespace {

namespace fs = std::filesystem;

bool Recording() {
  const char* record = std::getenv("TOVRAK_GOLDEN_RECORD");
  return record != nullptr && std::string(record) == "1";
}

class Golden : public testing::TestWithParam<GoldenRun> {};

TEST_P(Golden, ReplaysAsRecorded) {
  ASSERT_TRUE(fs::exists(TOVRAK_BINARY)) << TOVRAK_BINARY << " has not been built";
  ASSERT_TRUE(e2e::PtyRunner::FaketimeAvailable()) << "the golden runs need libfaketime (Debian package faketime)";
  const GoldenRun& run = GetParam();
  const fs::path dir = fs::path(TOVRAK_GOLDEN_DIR) / run.name;
  std::string failure;
  const Transcript replayed = PlayRun(run, failure);
  ASSERT_TRUE(failure.empty()) << "run " << run.name << ": " << failure;
  if (Recording()) {
    WriteTranscript(dir, replayed);
    return;
  }
  const Transcript golden = ReadTranscript(dir);
  ASSERT_FALSE(golden.empty()) << "no transcript in " << dir << ": record it with tools/record-golden";
  const std::string differences = Differences(golden, replayed);
  EXPECT_TRUE(differences.empty()) << "run " << run.name << " differs from " << dir << ":\n" << differences;
}

INSTANTIATE_TEST_SUITE_P(Runs, Golden, testing::ValuesIn(GoldenRuns()),
                         [](const testing::TestParamInfo<GoldenRun>& param) { return param.param.name; });

}  // namespace
}  // namespace tovrak::golden
