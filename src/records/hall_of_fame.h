// The Hall of Fame: ZEFHOF.ASC (plain) and ZEFHOF.ANS (ANSI) in the working
// directory, one line for each closed month naming its best player, with
// copies where the configuration asks for them.
#pragma once

#include <cstddef>
#include <string>

#include "door/run_state.h"
#include "formats/config/game_options.h"

namespace tovrak {

inline constexpr const char* kHallOfFamePlain = "ZEFHOF.ASC";
inline constexpr const char* kHallOfFameAnsi = "ZEFHOF.ANS";
inline constexpr int kHallOfFamePlainHeader = 3;
inline constexpr int kHallOfFameAnsiHeader = 4;

// Adds the month's line (monthLabel "mm/yy", the player's name, his hall
// number) to both files, creating each with its header when missing, then
// copies them (HofAscCopyPath, HofAnsCopyPath) and trims them.
void AppendHallOfFame(const RunState& run, const GameOptions& options, const std::string& monthLabel,
                      const std::string& name, double number);

// Keeps the file's header and its last `keep` month lines (HallOfFameMax; all
// of them when 0 or less). A missing file is left missing.
void TrimHallOfFame(int keep, const std::string& file, int headerLines);

}  // namespace tovrak
