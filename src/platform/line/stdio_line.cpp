// The caller on standard input and output. A BBS that runs its doors on a
// pseudo-terminal hands over a terminal in cooked mode: it is set raw while
// the line is held, and given back as it was on Close.
#include <memory>

#include "platform/line/fd_line.h"
#include "platform/terminal_mode.h"

namespace tovrak::platform {

namespace {

class StdioLine : public FdLine {
 public:
  explicit StdioLine(Clock& clock) : FdLine(0, 1, false, clock), raw_(0) {}
  ~StdioLine() override { Close(); }
  StdioLine(const StdioLine&) = delete;
  StdioLine& operator=(const StdioLine&) = delete;

 protected:
  void ReleaseSettings() override {
    if (!raw_.Active() || suspended_) return;
    raw_.Suspend();
    suspended_ = true;
  }
  void AcquireSettings() override {
    if (!suspended_) return;
    raw_.Resume();
    suspended_ = false;
  }

 private:
  RawTerminal raw_;
  bool suspended_ = false;
};

}  // namespace

std::unique_ptr<CallerLine> OpenStdioLine(Clock& clock) { return std::make_unique<StdioLine>(clock); }

}  // namespace tovrak::platform
