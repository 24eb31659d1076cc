#include "screen/output.h"

namespace tovrak {

namespace {
constexpr std::string_view kLineEnd = "\r\n";
}

void WriteLocal(Output& out, std::string_view bytes) {
  if (out.localScreen) out.console.Write(bytes);
}

void WriteRemote(Output& out, std::string_view bytes) {
  if (!out.HasCaller()) return;
  out.line.SerialWriteString(bytes);
  if (out.line.TakeCarrierEvent()) out.events.CallerGone();
}

void NewLines(Output& out, int count) {
  if (count < 1) return;
  for (int i = 0; i < count; ++i) {
    WriteRemote(out, kLineEnd);
    WriteLocal(out, kLineEnd);
    out.CurRow += 1;
    if (out.CurRow > 23) {
      // The caller's screen scrolls one line more than ours, leaving the
      // cursor on an empty last line.
      WriteRemote(out, kLineEnd);
      out.CurRow = 23;
    }
  }
  out.CurCol = 1;
}

}  // namespace tovrak
