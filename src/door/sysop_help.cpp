#include "door/sysop_help.h"

#include <string>
#include <utility>
#include <vector>

#include "door/status_line.h"
#include "door/sysop_keys.h"
#include "door/status_rows.h"

namespace tovrak {

namespace {
// PCBoard's next-call items are 12 cells wide.
constexpr size_t kPcboardItemWidth = 12;

// Row 24: the arrows and, for a PCBoard drop file, the next-call flags.
std::string KeysRow(DropFileKind kind) {
  const bool pcboard = IsPcboardKind(kind);
  std::string row = pcboard ? "" : " ";
  for (const SysopKeyRow& key : SysopKeyTable()) {
    const bool shown = key.place == HelpPlace::kKeysRow || (pcboard && key.place == HelpPlace::kPcboardRow);
    if (!shown) continue;
    if (row.size() > 1) row += pcboard ? "   " : "     ";
    std::string item = std::string(key.label) + " = " + std::string(pcboard ? key.help : key.longHelp);
    if (key.place == HelpPlace::kPcboardRow) item.resize(kPcboardItemWidth, ' ');
    row += item;
  }
  return pcboard ? row : row + " ";
}

const char* YesNo(bool flag) { return flag ? "Y" : "N"; }

// Row 25: the function keys, a switch's value in the brackets after it.
void DrawFunctionRow(Output& out, const CallerInfo& info) {
  std::string row;
  std::vector<std::pair<int, bool>> switches;  // the column of each switch's value, and the value
  for (const SysopKeyRow& key : SysopKeyTable()) {
    if (key.place != HelpPlace::kFunctionRow) continue;
    row += "  " + std::string(key.label) + "=" + std::string(key.help);
    if (key.flag == nullptr) continue;
    switches.emplace_back(static_cast<int>(row.size()) + 2, info.*key.flag);
    row += "[ ]";
  }
  PutCells(out, 25, 1, row);
  for (const auto& [col, on] : switches) PutCells(out, 25, col, YesNo(on));
}

void DrawHelp(Output& out, const CallerInfo& info) {
  const int nodeEnd = OpenStatusRows(out, info.nodeNumber);
  PutCells(out, 24, nodeEnd, KeysRow(info.dropFileKind));
  DrawFunctionRow(out, info);
  CloseStatusRows(out);
}
}  // namespace

void SysopHelp(Session& session) {
  const bool displayOn = session.run.info.localScreenOn;
  if (session.in.helpShown) {
    session.in.helpShown = false;
    if (displayOn) StatusLine(session);
    return;
  }
  session.in.helpShown = true;
  if (displayOn) DrawHelp(session.out, session.run.info);
}

}  // namespace tovrak
