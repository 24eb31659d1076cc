// How a drop file that names the caller's line by a descriptor (DOOR32.SYS)
// hands it over: not at all (standard input and output stay the line), a
// serial device the door inherited, or a telnet socket it inherited.
#pragma once

namespace tovrak {

enum class HandedLine { kNone, kSerial, kTelnet };

}  // namespace tovrak
