/*
 * Cleans fixed-width text fields taken from a record image and looks up carried values by their
 * byte offset. The PCBoard readers and writers share these helpers.
 */
#include "dropfiles/pcboard_fields.h"

#include <algorithm>

#include "platform/files/record_image.h"
#include "core/text_util.h"

namespace tovrak {

std::string ShownField(std::span<const uint8_t> record, size_t offset, size_t width) {
  // Control characters are blanked before trimming, so one at either end is trimmed away with the
  // padding.
  return Trim(BlankControls(platform::TextAt(record, offset, width)));
}

std::string CleanedField(std::span<const uint8_t> record, size_t offset, size_t width) {
  std::string text = platform::TextAt(record, offset, width);
  // Only zero bytes become blanks. Other control characters stay in the text.
  std::replace(text.begin(), text.end(), '\0', ' ');
  return Trim(text);
}

std::string CarriedTextAt(const CallerInfo& info, int offset) {
  const auto found = info.carriedText.find(offset);
  // An offset that was never carried gives empty text, and a number lookup gives 0.
  return found == info.carriedText.end() ? "" : found->second;
}

int32_t CarriedNumberAt(const CallerInfo& info, int offset) {
  const auto found = info.carriedNumber.find(offset);
  return found == info.carriedNumber.end() ? 0 : found->second;
}

}  // namespace tovrak
