/*
 * Fills an input field with copies of one character, then moves the cursor back to its start.
 */
#include "messages/draw_input_field.h"

#include <string>

#include "screen/display_text.h"

namespace tovrak {

void DrawInputField(Output& out, int charCode, int count, int row, int column, int colour) {
  const int code = charCode == 0 ? 254 : charCode;
  // A negative count draws an empty field, and only the low byte of the code is drawn.
  const std::string field(static_cast<size_t>(count > 0 ? count : 0), static_cast<char>(code & 0xFF));
  DisplayText(out, field, {.fg = colour, .row = row, .col = column});
  DisplayText(out, "", {.fg = colour, .row = row, .col = column});
}

}  // namespace tovrak
