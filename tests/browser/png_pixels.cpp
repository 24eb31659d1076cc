/*
 * Reads a PNG with libpng's simplified API into 8-bit RGB, three bytes a pixel, row by row; a
 * failed read returns an empty image.
 */
#include "png_pixels.h"

#include <png.h>

#include <cstdio>

namespace tovrak::e2e {

std::string ToString(Rgb colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.r, colour.g, colour.b);
  return text;
}

Rgb PngPixels::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {};
  // Pixel (2, 1) in a 10-wide image starts at (1*10 + 2)*3 = 36; out-of-range points read as
  // black.
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
  return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

PngPixels ReadPng(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGB;
  PngPixels pixels;
  pixels.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  pixels.width = static_cast<int>(image.width);
  pixels.height = static_cast<int>(image.height);
  return pixels;
}

}  // namespace tovrak::e2e
