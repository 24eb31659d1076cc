/*
 * Plays a run in a fresh scratch BBS tree: the run's setup edits the configuration, which is
 * written, then every file in the tree is read as the "before" state. Each visit starts the door
 * under a pty with the run's fake clock, the fixed seed and UTC, plays its steps through a
 * VisitPlayer, waits for the door and stores its bytes, screens and end under the visit's prefix.
 * Visits stop at the first failure. Finally the tree is compared with its "before" state, the root
 * path and the host-dependent times are masked, and the transcript is returned in its stored form.
 */
#include "golden_session.h"

#include "stored_form.h"
#include "visit_player.h"

#include "../e2e/pty_runner.h"
#include "../e2e/sysop_terminal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>

namespace tovrak::golden {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kCallerNameLine = 9;  // DOOR.SYS line 10, from 0
// How long Wait gives the door to end after the last step.
constexpr std::chrono::seconds kExitGuard{30};
constexpr std::string_view kRootMark = "<BBS>";
// The tail of the caller's output quoted in a failure message.
constexpr std::size_t kLastBytesShown = 1000;
// The dice of every run: a fixed seed, read by the door for tests only.
constexpr std::string_view kSeed = "TOVRAK_TEST_SEED=2026";

using Files = std::map<std::string, std::string>;

// Keys are paths relative to the root with '/' separators, so they are the same on each host and
// can be matched by name.
Files TreeFiles(const fs::path& root) {
  Files files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    // Only regular files; a new empty directory leaves no trace.
    if (entry.is_regular_file()) files[entry.path().lexically_relative(root).generic_string()] = e2e::ReadFile(entry.path());
  }
  return files;
}

// The files the run wrote, changed or removed: their list, and the bytes of each that is there.
void AddWrittenFiles(const Files& before, const Files& after, Transcript& transcript) {
  std::string list;
  for (const auto& [name, bytes] : after) {
    const auto old = before.find(name);
    // Unchanged files are left out of both the list and the transcript.
    if (old != before.end() && old->second == bytes) continue;
    list += (old == before.end() ? "new " : "changed ") + name + "\n";
    // Only files still present get their bytes stored; a removed file shows only in the list,
    // after all new and changed ones.
    transcript["files/" + name] = bytes;
  }
  for (const auto& [name, bytes] : before) {
    if (!after.contains(name)) list += "removed " + name + "\n";
  }
  transcript["files.txt"] = list;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a `to` containing `from` is not replaced again.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The time of day the door stamps on its log lines: the clock starts at a
// fixed time, but how far it has run by then depends on the host's speed.
const Mask kTimeStamps[] = {
    {"QUORVA.ERR", R"((AT )\d\d:\d\d:\d\d)", "$1hh:mm:ss"},
    {"TOVRAK.LOG", R"((\d{4}-\d\d-\d\d )\d\d:\d\d:\d\d)", "$1hh:mm:ss"},
    {"USAGE1", R"((\d\d-\d\d-\d{4} )\d\d:\d\d:\d\d)", "$1hh:mm:ss"},
};

void ApplyMask(const golden::Mask& mask, const std::string& name, std::string& bytes) {
  // Matched by the last path component alone, so one mask covers that file under files/ and in
  // each visit's folder; the pattern is compiled on each call.
  if (fs::path(name).filename() == mask.file) bytes = std::regex_replace(bytes, std::regex(mask.pattern), mask.replacement);
}

// The scratch tree's own path stands as kRootMark; the masks hide what the host's timing decides.
void ApplyMasks(const GoldenRun& run, const fs::path& root, Transcript& transcript) {
  for (auto& [name, bytes] : transcript) {
    // Applied to every entry, screen text and file bytes alike.
    bytes = ReplaceAll(bytes, root.string(), kRootMark);
    for (const golden::Mask& mask : kTimeStamps) ApplyMask(mask, name, bytes);
    for (const golden::Mask& mask : run.masks) ApplyMask(mask, name, bytes);
  }
}

void NameTheCaller(const e2e::BbsTree& tree, const std::string& name) {
  // An empty name leaves DOOR.SYS as the setup or the last visit left it.
  if (name.empty()) return;
  std::vector<std::string> drop = e2e::CrLfLines(e2e::ReadFile(tree.DropFile()));
  // at() throws when the drop file has fewer than 10 lines.
  drop.at(kCallerNameLine) = name;
  e2e::WriteFile(tree.DropFile(), e2e::JoinCrLf(drop));
}

// One start of the door, its steps played; adds its part of the transcript under `prefix`.
std::string PlayVisit(const GoldenRun& run, const RunSetup& setup, const fs::path& config, const Visit& visit,
                      const std::string& prefix, Transcript& transcript) {
  NameTheCaller(setup.tree, visit.caller_name);
  e2e::PtyCommand command = setup.tree.DoorCommand(config);
  command.fake_clock = run.clock;
  command.env.insert(command.env.end(), setup.env.begin(), setup.env.end());
  command.env.emplace_back(kSeed);
  // The door's clock times then do not depend on the host's time zone.
  command.env.emplace_back("TZ=UTC0");
  std::unique_ptr<e2e::SysopTerminal> console;
  if (run.console) {
    // Made before the door starts, so its terminal's name can be passed in the environment.
    console = std::make_unique<e2e::SysopTerminal>();
    command.env.push_back("TOVRAK_CONSOLE=" + console->Name());
  }
  e2e::PtyRunner runner;
  runner.Start(command);
  VisitPlayer player(runner, console.get());
  std::string failure;
  // The first failing step ends the loop; the door is still waited for and recorded.
  for (std::size_t i = 0; i < visit.steps.size() && failure.empty(); ++i) {
    failure = player.Play(visit.steps[i]);
    if (!failure.empty()) {
      failure = prefix + "step " + std::to_string(i + 1) + ": " + failure + "\nThe caller's screen:\n" +
                player.caller_screen().Dump() + (console ? "The console:\n" + console->screen().Dump() : "");
    }
  }
  const e2e::PtyExit exit = runner.Wait(kExitGuard);
  const std::string end = e2e::HowItEnded(exit) + "\n";
  if (!failure.empty()) {
    // With 3500 bytes of output the last 1000, from offset 2500, are quoted.
    const std::size_t shown = std::min(exit.output.size(), kLastBytesShown);
    failure += "Then " + end + "The caller's last bytes: " +
               testing::PrintToString(exit.output.substr(exit.output.size() - shown)) + "\n";
  }
  player.SnapshotEnd(exit.output);
  transcript[prefix + std::string(kCallerBytes)] = exit.output;
  transcript[prefix + "caller.screens.txt"] = player.CallerSnapshots();
  transcript[prefix + "end.txt"] = end;
  if (run.console) transcript[prefix + "console.txt"] = player.Snapshots();
  return failure;
}

}  // namespace

Transcript PlayRun(const GoldenRun& run, std::string& failure) {
  e2e::BbsTree tree;
  RunSetup setup{tree, tree.ConfigLines()};
  if (run.setup) run.setup(setup);
  // Written before the snapshot, so tovrak.cfg shows in files.txt only if the door changes it.
  const fs::path config = e2e::BbsTree::WriteConfig(tree.DoorDir(), setup.config);
  const Files before = TreeFiles(tree.root());
  Transcript transcript;
  for (std::size_t i = 0; i < run.visits.size() && failure.empty(); ++i) {
    // A single visit keeps its entries at the top; several go under visit1/, visit2/ and so on.
    const std::string prefix = run.visits.size() == 1 ? "" : "visit" + std::to_string(i + 1) + "/";
    failure = PlayVisit(run, setup, config, run.visits[i], prefix, transcript);
  }
  AddWrittenFiles(before, TreeFiles(tree.root()), transcript);
  ApplyMasks(run, tree.root(), transcript);
  return StoredForm(transcript);
}

}  // namespace tovrak::golden
