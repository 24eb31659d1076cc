#include "dropfiles/gt_user.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "dropfiles/check_drop_file.h"
#include "dropfiles/door_sys.h"
#include "dropfiles/drop_file_lines.h"
#include "core/numeric_value.h"
#include "core/text_util.h"

namespace tovrak {

namespace {

constexpr int16_t kGtUserType = 9;
constexpr int kCheckLine = 45;
constexpr size_t kCallTimeLength = 5;
constexpr int kBlanks = 9;
constexpr int kDateEnd = 7;  // the blank after the date is looked for one character later

// The positions (from 1) of the blanks that part the line's fields. A blank
// the line lacks stands one past its end, so a cut-off line leaves the
// fields after the cut empty.
class GtUserFields {
 public:
  explicit GtUserFields(std::string line) : line_(std::move(line)) {
    size_t from = 1;
    for (int blank = 1; blank <= kBlanks; ++blank) {
      if (blank == kDateEnd) ++from;
      blanks_[static_cast<size_t>(blank)] = BlankFrom(from);
      from = blanks_[static_cast<size_t>(blank)] + 1;
    }
  }

  const std::string& Line() const { return line_; }
  // The text from blank `a` up to blank `b`, blanks removed at both ends and
  // control characters blanked.
  std::string Between(int a, int b) const {
    const size_t start = blanks_[static_cast<size_t>(a)];
    const size_t end = blanks_[static_cast<size_t>(b)];
    if (end <= start || start > line_.size()) return "";
    return Trim(BlankControls(std::string_view(line_).substr(start - 1, end - start)));
  }

 private:
  // The position of the first blank at or after position `from`; one past
  // the end when there is none.
  size_t BlankFrom(size_t from) const {
    const size_t found = from > line_.size() ? std::string::npos : line_.find(' ', from - 1);
    return found == std::string::npos ? line_.size() + 1 : found + 1;
  }

  std::string line_;
  std::array<size_t, kBlanks + 1> blanks_{};
};

// Field 4 reads "rate,connection", or only the connection.
void TakeConnection(CallerInfo& info, const std::string& field) {
  const size_t comma = field.find(',');
  if (comma == std::string::npos) {
    info.connectText = field;
  } else {
    info.portRateText = TrimLeft(field.substr(0, comma));
    info.connectText = TrimRight(field.substr(comma + 1));
  }
  if (field.find("LOCAL") == std::string::npos) return;
  info.connectText = "LOCAL";
  info.localMode = 1;
}

// The minutes the line grants, at most its limit, less those already spent
// since the logon (counted within the day: a logon before midnight is not
// corrected for).
void TakeMinutes(Door& door, const GtUserFields& fields) {
  CallerInfo& info = door.run.info;
  const std::string& line = fields.Line();
  info.callTimeText = Trim(BlankControls(line.substr(line.size() - std::min(line.size(), kCallTimeLength))));
  info.callTimeMinute = CallTimeMinute(info.callTimeText);
  const int64_t granted = std::min(NumericValue(fields.Between(7, 8)), NumericValue(fields.Between(8, 9)));
  const platform::WallTime now = door.run.clock.Now();
  const int64_t spent = int64_t{now.hour} * 60 + now.minute - info.callTimeMinute;
  info.minutesGranted = ClampTo16(granted - spent);
}

}  // namespace

int32_t GtUserSecurityLevel(char first) {
  if (first >= '0' && first <= '9') return 110 - first;
  if (first >= 'A' && first <= 'Z') return 117 - first;
  if (first >= 'a' && first <= 'z') return 123 - first;
  return 63;
}

void ReadGtUser(Door& door) {
  CallerInfo& info = door.run.info;
  info.dropFileType = kGtUserType;
  CheckDropFile(door, info.dropFilePath, kCheckLine);
  const DropFileLines lines = DropFileLines::Read(info.dropFilePath, 1, kCheckLine);
  lines.Carry(info, {});
  const GtUserFields fields(lines.Text(1));
  info.securityLevel = GtUserSecurityLevel(fields.Line().empty() ? '\0' : fields.Line()[0]);
  info.firstName = fields.Between(1, 2);
  info.lastName = fields.Between(2, 3);
  if (info.lastName == ";") info.lastName = " ";
  info.userName = info.firstName + " " + info.lastName;
  info.isSysop = fields.Line().find(" SY ") == std::string::npos ? 0 : 1;
  TakeConnection(info, fields.Between(4, 5));
  if (fields.Between(5, 6) == "ANSI") info.colourOn = -1;
  info.lastCallDate = fields.Between(6, 7);
  TakeMinutes(door, fields);
  info.localScreenOn = -1;
}

}  // namespace tovrak
