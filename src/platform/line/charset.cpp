/*
 * Maps a character-set name to a Charset by comparing its upper-cased form, and picks the run's
 * set: the command-line choice first, then the environment setting, then CP437.
 */
#include "platform/line/charset.h"

#include "platform/ascii.h"
#include "platform/environment.h"

namespace tovrak::platform {

std::optional<Charset> CharsetNamed(std::string_view name) {
  const std::string upper = ToUpper(std::string(name));
  if (upper == "UTF8" || upper == "UTF-8") return Charset::kUtf8;
  if (upper == "CP437") return Charset::kCp437;
  return std::nullopt;
}

Charset CallerCharset(std::optional<Charset> chosen, std::string& note) {
  if (chosen) return *chosen;
  const std::string setting = Environment("TOVRAK_CHARSET");
  if (setting.empty()) return Charset::kCp437;
  if (const std::optional<Charset> named = CharsetNamed(setting)) return *named;
  // The note is written only for a non-empty setting that names no set; otherwise `note` is left
  // as given.
  note = "TOVRAK_CHARSET=" + setting + " is neither cp437 nor utf8: the caller gets CP437";
  return Charset::kCp437;
}

}  // namespace tovrak::platform
