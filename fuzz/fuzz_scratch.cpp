#include "fuzz_scratch.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/environment.h"

namespace tovrak::fuzz {

namespace {

// libFuzzer calls plain C entry points that carry no state of ours, so what
// must live as long as the run is kept here.
struct RunState {
  std::string scratch;
  std::vector<std::string> arguments;  // storage for the rewritten argv
  std::vector<char*> argv;
};

RunState& State() {
  static RunState state;
  return state;
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz set-up: %s\n", what.c_str());
  std::abort();
}

// libFuzzer flags whose value names a file or directory.
constexpr std::string_view kSeedInputs = "-seed_inputs=";
constexpr std::string_view kPathFlags[] = {
    "-artifact_prefix=", "-exact_artifact_path=", "-dict=",           "-merge_control_file=",
    "-features_dir=",    "-data_flow_trace=",     kSeedInputs,
};

std::string Absolute(std::string_view path) { return std::filesystem::absolute(std::filesystem::path(path)).string(); }

// The value of -seed_inputs: a comma-separated list, or "@" and a file naming them.
std::string AbsoluteList(std::string_view list) {
  if (list.starts_with('@')) return "@" + Absolute(list.substr(1));
  std::string result;
  for (size_t start = 0; start <= list.size();) {
    const size_t comma = std::min(list.find(',', start), list.size());
    if (!result.empty()) result += ',';
    if (comma > start) result += Absolute(list.substr(start, comma - start));
    start = comma + 1;
  }
  return result;
}

std::string AbsoluteArgument(std::string_view argument) {
  if (argument.empty()) return std::string(argument);
  if (!argument.starts_with('-')) return Absolute(argument);  // a corpus directory or an input file
  for (const std::string_view flag : kPathFlags) {
    if (!argument.starts_with(flag) || argument.size() == flag.size()) continue;
    const std::string_view value = argument.substr(flag.size());
    return std::string(flag) + (flag == kSeedInputs ? AbsoluteList(value) : Absolute(value));
  }
  return std::string(argument);
}

bool NamesArtifacts(std::string_view argument) {
  return argument.starts_with("-artifact_prefix=") || argument.starts_with("-exact_artifact_path=");
}

void RewriteArguments(int* argc, char*** argv, RunState& state) {
  bool artifactsNamed = false;
  for (int i = 0; i < *argc; ++i) {
    const std::string_view argument = (*argv)[i];
    artifactsNamed = artifactsNamed || NamesArtifacts(argument);
    // libFuzzer insists on the program's name as it was given.
    state.arguments.push_back(i == 0 ? std::string(argument) : AbsoluteArgument(argument));
  }
  // libFuzzer's default "./" would put findings in the scratch directory.
  if (!artifactsNamed) state.arguments.push_back("-artifact_prefix=" + std::filesystem::current_path().string() + "/");
  for (std::string& argument : state.arguments) state.argv.push_back(argument.data());
  state.argv.push_back(nullptr);
  *argc = static_cast<int>(state.arguments.size());
  *argv = state.argv.data();
}

// TMPDIR when set; else memory when there is a memory file system, since
// the door's write-back syncs every file it writes to the disk.
std::string TemporaryRoot() {
  const std::string tmp = platform::Environment("TMPDIR");
  if (!tmp.empty()) return tmp;
  return access("/dev/shm", W_OK | X_OK) == 0 ? "/dev/shm" : "/tmp";
}

std::string MakeScratchDirectory() {
  std::string name = TemporaryRoot() + "/tovrak-fuzz-XXXXXX";
  if (mkdtemp(name.data()) == nullptr) Fail("cannot make a directory like " + name);
  return Absolute(name);
}

void RemoveScratchDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(State().scratch, ignored);
}

}  // namespace

void EnterScratchDirectory(int* argc, char*** argv) {
  RunState& state = State();
  if (!state.scratch.empty()) return;
  RewriteArguments(argc, argv, state);
  state.scratch = MakeScratchDirectory();
  if (chdir(state.scratch.c_str()) != 0) Fail("cannot enter " + state.scratch);
  std::atexit(RemoveScratchDirectory);
}

const std::string& ScratchDirectory() {
  const std::string& scratch = State().scratch;
  if (scratch.empty()) Fail("no scratch directory: LLVMFuzzerInitialize did not run");
  return scratch;
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) Fail("cannot write " + path);
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace tovrak::fuzz
