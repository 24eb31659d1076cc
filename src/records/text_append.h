// Adding lines to the end of a text file that the door keeps growing (the
// usage log, the Hall of Fame files).
#pragma once

#include <string>
#include <vector>

namespace tovrak {

// Appends `lines`, each followed by CR LF, to the file `path` (found whatever
// its case; created when missing). Faults: 76 no such directory, 70
// permission, 61 disk full, ...
void AppendTextLines(const std::string& path, const std::vector<std::string>& lines, int place);

}  // namespace tovrak
