// A player's name as the league file and the message file keep it, in 25
// characters, so that no two players of one BBS share a league record or
// their mail. A name of up to 25 characters (trailing blanks dropped) is kept
// as it is. A longer one (the player file keeps 30) is kept as its first 24
// characters and a check letter: "a" to "z", lower case, from a hash of the
// whole name (FNV-1a, 32 bits, of the name in capitals, modulo 26). Names are
// in capitals, so a check letter never meets another player's own 25th
// character. Two long names that share their first 24 characters and their
// check letter (one pair in 26 of such pairs) still share their 25; the
// league's sync names such a pair to the sysop.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tovrak {

inline constexpr size_t kLeagueNameLength = 25;

// The 25 characters or fewer that stand for `name` in the files.
std::string LeagueName(std::string_view name);

// What files written before the check letter hold for `name`: its first 25
// characters, trailing blanks dropped. The same as LeagueName for a name of
// up to 25 characters.
std::string OldLeagueName(std::string_view name);

// True when `stored` (from a file, trailing blanks ignored) stands for the
// player named `name`: his league name, or his name as older files hold it.
bool IsLeagueNameOf(std::string_view stored, std::string_view name);

// True when a name typed for a recipient (in capitals, at most 25
// characters) names the player stored as `stored` (trailing blanks ignored):
// the same name in capitals, or, for a long name, its first 24 characters
// followed by any 25th (the caller types as much of the name as fits).
bool TypedNameFits(std::string_view typed, std::string_view stored);

// A BBS name as the league compares it: upper-cased, trailing blanks removed.
std::string BbsKey(std::string_view bbsName);
bool SameBbs(std::string_view a, std::string_view b);

}  // namespace tovrak
