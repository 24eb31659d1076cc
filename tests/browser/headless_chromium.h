// Debian's chromium, headless, for the tests of the published site: the page's
// DOM after loading, its console, and screenshots.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tovrak::e2e {

// The chromium program, or "" when it is not installed.
std::string ChromiumProgram();

struct ChromiumPage {
  bool loaded = false;   // chromium ran and gave what was asked
  std::string dom;       // --dump-dom's output
  std::string log;       // its standard error (the console's messages among it)
};

// Loads `page` (a file) and returns its DOM as chromium builds it, with the
// page's console messages in `log`. `work` holds chromium's profile.
ChromiumPage DumpDom(const std::filesystem::path& page, const std::filesystem::path& work);

// Takes a screenshot of `page` in a window `width` x `height` as the PNG `png`.
bool Screenshot(const std::filesystem::path& page, const std::filesystem::path& png, int width, int height,
                const std::filesystem::path& work);

// The lines of a chromium log that are the page's console messages (script
// errors, refused scripts, alerts).
std::vector<std::string> ConsoleLines(const std::string& log);

// How the page is laid out `width` pixels wide: the viewport's width (less a
// vertical scroll bar), the document's scroll width and the right edge of its
// first <table>; all 0 when it could not be measured. Measured in a frame of
// that width by a harness page of the test's own.
struct LaidOut {
  int client = 0;
  int scroll = 0;
  int tableRight = 0;
};
LaidOut LaidOutWidth(const std::filesystem::path& page, int width, const std::filesystem::path& work);

}  // namespace tovrak::e2e
