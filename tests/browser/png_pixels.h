// The pixels of a PNG file (a screenshot), read with libpng.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tovrak::e2e {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};
std::string ToString(Rgb colour);

struct PngPixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // row by row, three bytes a pixel
  Rgb At(int x, int y) const;
};

// The image, or an empty one (width 0) when the file is no readable PNG.
PngPixels ReadPng(const std::filesystem::path& path);

}  // namespace tovrak::e2e
