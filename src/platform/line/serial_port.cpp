#include "platform/line/serial_port.h"

#include <utility>

namespace tovrak::platform {

SerialPort::SerialPort(LineFactory factory) : factory_(std::move(factory)) {}

uint16_t SerialPort::SerialOpen() {
  // No port number chooses a device here: the line is the one the BBS handed
  // over (TOVRAK_PORT), whatever port the drop file names. Re-opening keeps it:
  // only the first open creates it.
  if (line_ == nullptr) line_ = factory_();
  open_ = line_ != nullptr;
  return open_ ? line_->Status() : 0;
}

void SerialPort::SerialClose() {
  if (line_ != nullptr && open_) line_->Close();
  open_ = false;
}

void SerialPort::SerialPurgeInput() {
  if (IsOpen()) line_->PurgeInput();
}

std::optional<uint8_t> SerialPort::SerialReadByte() {
  if (!IsOpen() || lost_) return std::nullopt;
  return line_->ReadByte();
}

void SerialPort::SerialWriteString(std::string_view text) {
  if (!IsOpen() || lost_) return;
  if (line_->Write(text)) return;
  // The rest of the text is dropped.
  lost_ = true;
  eventDue_ = eventEnabled_;
}

bool SerialPort::TakeCarrierEvent() {
  if (!eventDue_ || eventTaken_) return false;
  eventTaken_ = true;
  return true;
}

bool SerialPort::SerialCarrierLost() {
  if (!IsOpen()) return false;
  if (!lost_ && line_->CarrierLost()) lost_ = true;
  return lost_;
}

int SerialPort::InputFd() const { return IsOpen() ? line_->InputFd() : -1; }

}  // namespace tovrak::platform
