// The sysop terminal's key decoder with any bytes, a chosen byte standing for
// "no further byte came in time". Invariants: no crash or sanitizer report;
// every key is one non-NUL byte or NUL and a scan code; no more keys come out
// than bytes went in; after a timeout nothing is pending; a size report has
// positive rows and columns.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_expect.h"
#include "platform/console/keyboard.h"

using tovrak::fuzz::Expect;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t timeoutByte = data[0];
  tovrak::platform::KeyDecoder decoder;
  std::vector<std::string> keys;
  size_t fed = 0;
  for (size_t i = 1; i < size; ++i) {
    if (data[i] == timeoutByte) {
      decoder.Timeout(keys);
      Expect(!decoder.Pending(), "nothing pending after a timeout");
    } else {
      decoder.Feed(data[i], keys);
      ++fed;
    }
    if (const auto report = decoder.TakeSizeReport()) {
      Expect(report->rows > 0 && report->cols > 0, "size report is positive");
    }
  }
  decoder.Timeout(keys);
  Expect(keys.size() <= fed, "no more keys than bytes");
  for (const std::string& key : keys) {
    const bool plain = key.size() == 1 && key[0] != '\0';
    const bool extended = key.size() == 2 && key[0] == '\0';
    Expect(plain || extended, "a key is one byte or NUL and a scan code");
  }
  return 0;
}
