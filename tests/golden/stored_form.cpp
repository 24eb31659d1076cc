#include "stored_form.h"

#include "hex_dump.h"
#include "stream_text.h"

namespace tovrak::golden {
namespace {

constexpr std::string_view kCallerStream = "caller.stream.txt";
constexpr std::string_view kFiles = "files/";
// A file the run wrote whose name already ends so is dumped too, whatever
// it holds: every stored name that ends so is a dump.
constexpr std::string_view kHexSuffix = ".hex";

std::string Renamed(std::string_view name, std::string_view from, std::string_view to) {
  return std::string(name.substr(0, name.size() - from.size())) + std::string(to);
}

// A visit's own entry (not a file the run wrote that happens to share its name).
bool IsCallerName(std::string_view name, std::string_view base) {
  return !name.starts_with(kFiles) && (name == base || name.ends_with("/" + std::string(base)));
}

}  // namespace

Transcript StoredForm(const Transcript& raw) {
  Transcript stored;
  for (const auto& [name, bytes] : raw) {
    if (IsCallerName(name, kCallerBytes)) {
      stored[Renamed(name, kCallerBytes, kCallerStream)] = EncodeStream(bytes);
    } else if (name.starts_with(kFiles) && (IsBinary(bytes) || name.ends_with(kHexSuffix))) {
      stored[name + std::string(kHexSuffix)] = HexDump(bytes);
    } else {
      stored[name] = bytes;
    }
  }
  return stored;
}

Transcript RawForm(const Transcript& stored) {
  Transcript raw;
  for (const auto& [name, text] : stored) {
    if (IsCallerName(name, kCallerStream)) {
      raw[Renamed(name, kCallerStream, kCallerBytes)] = DecodeStream(text);
    } else if (name.starts_with(kFiles) && name.ends_with(kHexSuffix)) {
      raw[Renamed(name, kHexSuffix, "")] = DecodeHexDump(text);
    } else {
      raw[name] = text;
    }
  }
  return raw;
}

}  // namespace tovrak::golden
