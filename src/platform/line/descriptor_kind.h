// What an inherited descriptor is: the door checks a descriptor a host hands
// over before it writes a byte to it.
#pragma once

#include <string>

namespace tovrak::platform {

enum class DescriptorKind {
  kNotOpen,
  kTerminal,
  kConnectedSocket,  // a connected stream socket
  kOtherSocket,      // a datagram socket, or a stream socket with no peer
  kPipe,
  kRegularFile,
  kDirectory,
  kOther,            // a device that is no terminal, and anything else
};

DescriptorKind KindOfDescriptor(int fd);

// "a pipe", "a regular file", ...: for a log line.
std::string DescribeKind(DescriptorKind kind);

}  // namespace tovrak::platform
