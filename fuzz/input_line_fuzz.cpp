// InputLine with any keys from a caller on an in-memory line, under a fake
// clock, in one of its forms: hot key, a line with a length and a time-out,
// an unlimited word-wrapped field, or a sysop chat line. The first byte picks
// the form and its switches; the rest, ended by Enter, is typed ahead.
// Invariants: no crash or sanitizer report; every returned text is within the
// field's maximum length and the editor's overall cap, and holds only keys the
// form takes; the calls end, each taking at least one key; what the caller
// is sent stays within a bound for each key (a word wrap redraws one word)
// and holds no control key the caller typed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "door/run_end.h"
#include "door/input_editor.h"
#include "door/input_line.h"
#include "fuzz_expect.h"
#include "key_door.h"

namespace {

using tovrak::InputOptions;
using tovrak::fuzz::Expect;

struct Form {
  InputOptions options;
  bool chat = false;
};

Form PickForm(uint8_t switches) {
  const bool echo = (switches & 0x04) != 0;
  switch (switches & 0x03) {
    case 0:
      return {{.maxLen = 1, .autoReturn = true, .echo = echo}};
    case 1:
      return {{.maxLen = 1 + (switches >> 4) * 5, .timeOut = 30, .prompt = "`0EName: ", .echo = echo}};
    case 2:
      return {{.maxLen = 0, .echo = echo}};
    default:
      return {{.maxLen = 0, .echoFg = 10, .autoReturn = true}, true};
  }
}

void ExpectTaken(const std::string& text, const InputOptions& options, int topLetter) {
  const bool hotKey = options.maxLen == 1 && options.autoReturn;
  if (options.maxLen > 0) Expect(text.size() <= static_cast<size_t>(options.maxLen), "text within the field");
  Expect(text.size() <= tovrak::InputEditor::kMaxTaken, "text within the editor's cap");
  for (const char ch : text) {
    const auto key = static_cast<uint8_t>(ch);
    Expect(key >= 32 && key != 127 && (key < 128 || (key <= topLetter && !hotKey)),
           "text holds only keys the form takes");
  }
}

}  // namespace

// Every key costs a pass of the input loop and an echo or a bell, so input is
// kept to a line and a quarter: a full field, a word wrap at column 80 and
// backspacing back over it are in reach, while the editor's overall cap
// (twenty lines typed) is left to its unit tests. Longer inputs are kept out
// of the corpus.
constexpr size_t kMaxKeys = 100;
// The prompt, or a wrapped word erased and drawn again with its colours.
constexpr size_t kMaxSentPerKey = 256;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const Form form = PickForm(data[0]);
  if (size > kMaxKeys) return -1;
  const int topLetter = (data[0] & 0x08) != 0 ? tovrak::Input::kUtf8TopLetter : tovrak::Input::kCp437TopLetter;
  std::string keys = std::string(reinterpret_cast<const char*>(data) + 1, size - 1) + "\r";
  tovrak::fuzz::KeyDoor line(std::move(keys), tovrak::testing::MemoryLine::Purge::kDropsKeys);
  tovrak::Session& session = line.session();
  session.in.callerTopLetter = topLetter;
  session.in.InChat = form.chat;
  try {
    for (size_t calls = 0; line.KeysLeft(); ++calls) {
      Expect(calls < size, "each call takes at least one key");
      const tovrak::InputResult result = tovrak::InputLine(session, form.options);
      ExpectTaken(result.text, form.options, topLetter);
    }
  } catch (const tovrak::RunEnded&) {
    // A limit ended the run: an end as good as any.
  }
  Expect(line.Sent().size() <= kMaxSentPerKey * (size + 1), "what the caller is sent stays bounded");
  tovrak::fuzz::ExpectCleanOutput(line.Sent());
  return 0;
}
