// What the output path tells the run that owns it, as a terminal tells its
// client: the screen was cleared, the caller is gone. The run (the session)
// answers; nothing below it needs to know how.
#pragma once

namespace tovrak {

class RunEvents {
 public:
  // After every ClearScreen: the run draws its status rows again.
  virtual void ScreenCleared() = 0;
  // A write found the caller gone (told once, while the carrier watch is on):
  // the run ends here.
  [[noreturn]] virtual void CallerGone() = 0;

 protected:
  ~RunEvents() = default;
};

}  // namespace tovrak
