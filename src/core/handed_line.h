// How a drop file that names the caller's line by a descriptor (DOOR32.SYS)
// hands it over, by its comm type: not at all (the drop file names none),
// a local caller (0), a serial line (1) or a telnet socket (2).
#pragma once

namespace tovrak {

enum class HandedLine { kNone, kLocal, kSerial, kTelnet };

}  // namespace tovrak
