// Applies parsed ANSI control functions to the virtual screen, as the PC's
// ANSI console driver did: CUP/HVP, SGR, ED, EL, cursor moves, save/restore,
// CR, LF, BS, BEL, FF. Rows of cursor positioning are kept inside the window.
#pragma once

#include "platform/console/ansi_parser.h"
#include "platform/console/virtual_screen.h"

namespace tovrak::platform {

class ScreenExecutor : public AnsiExecutor {
 public:
  explicit ScreenExecutor(VirtualScreen& screen) : screen_(screen) {}
  void Print(uint8_t ch) override;
  void Control(uint8_t code) override;
  void CsiDispatch(const int* params, int count, char privateMarker, uint8_t final) override;
  void EscDispatch(uint8_t final) override;

 private:
  void SelectGraphicRendition(const int* params, int count);
  void MoveCursorInWindow(int row, int col);

  VirtualScreen& screen_;
  int savedRow_ = 1;
  int savedCol_ = 1;
  bool reverse_ = false;  // SGR 7 swapped the attribute's colours
};

}  // namespace tovrak::platform
