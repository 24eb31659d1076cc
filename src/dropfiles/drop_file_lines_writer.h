// What the text drop-file writers share: the carried values as the lines they
// came from, and the replacing of the file that was read.
#pragma once

#include <string>
#include <vector>

#include "dropfiles/drop_file_lines.h"
#include "core/caller_info.h"

namespace tovrak {

// A carried line as `carry` kept it: the text, or the number as decimal text.
// A line that was never carried gives "" or "0".
std::string CarriedLineText(const CallerInfo& info, int line, LineCarry carry);
std::string CarriedText(const CallerInfo& info, int line);

std::string YesNoText(bool yes);

// Lines 1 to `count` as `map` gives them back: a row's own writer, else the
// line as it was kept (a line the map does not name as "0").
std::vector<std::string> WriteByMap(const CallerInfo& info, LineMap map, int count);

// Replaces the drop file that was read (found again by info.dropFilePath)
// with `lines`, each ended as the file's lines were when read (CR LF, or LF
// alone where every line read ended so and no line written ends in CR);
// should it have gone meanwhile, it is made again under the configured name.
// Throws Fault when it cannot be written.
void ReplaceDropFile(const CallerInfo& info, const std::vector<std::string>& lines);

}  // namespace tovrak
