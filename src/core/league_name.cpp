/*
 * Maps a player's name to the 25 characters the files keep and matches stored or typed names back
 * to it. LeagueName keeps a trimmed short name, and for a long one puts CheckLetter's hash in
 * place of the 25th character. IsLeagueNameOf accepts that form or OldLeagueName's plain cut, so
 * older files still match.
 */
#include "core/league_name.h"

#include <cstdint>

#include "core/text_util.h"

namespace tovrak {

namespace {

// The hash runs over the name in capitals, so names that differ only in case get the same letter.
char CheckLetter(std::string_view name) {
  uint32_t hash = 0x811C9DC5U;
  for (const char c : ToUpper(name)) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 0x01000193U;
  }
  return static_cast<char>('a' + hash % 26);
}

}  // namespace

std::string LeagueName(std::string_view name) {
  const std::string whole = TrimRight(name);
  if (whole.size() <= kLeagueNameLength) return whole;
  return whole.substr(0, kLeagueNameLength - 1) + CheckLetter(whole);
}

std::string OldLeagueName(std::string_view name) { return TrimRight(TrimRight(name).substr(0, kLeagueNameLength)); }

bool IsLeagueNameOf(std::string_view stored, std::string_view name) {
  const std::string trimmed = TrimRight(stored);
  return trimmed == LeagueName(name) || trimmed == OldLeagueName(name);
}

bool TypedNameFits(std::string_view typed, std::string_view stored) {
  const std::string name = TrimRight(stored);
  const std::string want = TrimRight(typed);
  if (ToUpper(name) == want) return true;
  // A stored name counts as checked only at full length with a lower-case last character; a plain
  // 25-capital name never does and must match whole.
  const bool checked = name.size() == kLeagueNameLength && name.back() >= 'a' && name.back() <= 'z';
  return checked && want.size() == kLeagueNameLength && want.compare(0, kLeagueNameLength - 1, name, 0, kLeagueNameLength - 1) == 0;
}

std::string BbsKey(std::string_view bbsName) { return ToUpper(TrimRight(bbsName)); }

bool SameBbs(std::string_view a, std::string_view b) { return BbsKey(a) == BbsKey(b); }

}  // namespace tovrak
