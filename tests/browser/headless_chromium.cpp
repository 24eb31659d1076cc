/*
 * Runs the installed chromium headless through the shell to dump a page's DOM, take a screenshot
 * or measure its layout. Run builds one command under timeout, with chromium's output and error
 * redirected to files in `work` and its profile there too, and tries it twice before giving up.
 * LaidOutWidth writes a harness page beside the page, frames the page in it, and reads
 * measurements the harness's script leaves in its title.
 */
#include "headless_chromium.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tovrak::e2e {

namespace {

namespace fs = std::filesystem;

// A slow start on a loaded machine is given a long guard and a second try.
constexpr int kGuardSeconds = 90;

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// An unreadable file gives an empty string.
std::string Slurp(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// Runs chromium with `args` on `url`; its output and error go to files in `work`.
bool Run(const std::string& args, const std::string& url, const fs::path& work, std::string& out, std::string& err) {
  fs::create_directories(work);
  const fs::path outFile = work / "chromium.out";
  const fs::path errFile = work / "chromium.err";
  // timeout sends TERM after kGuardSeconds and KILL 5 seconds later, so a hung chromium cannot
  // stall the test.
  const std::string command = "timeout -k 5 " + std::to_string(kGuardSeconds) + " " + ChromiumProgram() +
                              " --headless --no-sandbox --disable-gpu --no-first-run --disable-dev-shm-usage"
                              " --user-data-dir=" + Quoted((work / "profile").string()) + " " + args + " " +
                              Quoted(url) + " >" + Quoted(outFile.string()) + " 2>" + Quoted(errFile.string());
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Each try overwrites both files, so `out` and `err` hold the last try's output; only an exit
    // status of 0 counts as success.
    const int status = std::system(command.c_str());
    out = Slurp(outFile);
    err = Slurp(errFile);
    if (status == 0) return true;
  }
  return false;
}

std::string FileUrl(const fs::path& page) { return "file://" + fs::absolute(page).string(); }

}  // namespace

std::string ChromiumProgram() {
  for (const char* path : {"/usr/bin/chromium", "/usr/bin/chromium-browser"}) {
    if (fs::exists(path)) return path;
  }
  return "";
}

ChromiumPage DumpDom(const fs::path& page, const fs::path& work) {
  ChromiumPage result;
  // A zero exit isn't enough: the dump must also contain "</html>".
  result.loaded = Run("--enable-logging=stderr --v=0 --dump-dom", FileUrl(page), work, result.dom, result.log) &&
                  result.dom.find("</html>") != std::string::npos;
  return result;
}

bool Screenshot(const fs::path& page, const fs::path& png, int width, int height, const fs::path& work) {
  // Removed first so a screenshot left from earlier can't pass the fs::exists check.
  fs::remove(png);
  std::string out;
  std::string err;
  const std::string args = "--hide-scrollbars --force-device-scale-factor=1 --screenshot=" + Quoted(png.string()) +
                           " --window-size=" + std::to_string(width) + "," + std::to_string(height);
  return Run(args, FileUrl(page), work, out, err) && fs::exists(png);
}

std::vector<std::string> ConsoleLines(const std::string& log) {
  std::vector<std::string> lines;
  std::istringstream text(log);
  for (std::string line; std::getline(text, line);) {
    if (line.find(":CONSOLE") != std::string::npos || line.find("alert") != std::string::npos) lines.push_back(line);
  }
  return lines;
}

LaidOut LaidOutWidth(const fs::path& page, int width, const fs::path& work) {
  const fs::path harness = fs::absolute(page).parent_path() / ".width-harness.html";
  // The frame's src is only the page's file name, so the harness must sit in the page's directory;
  // its title becomes "client/scroll/tableRight", for example "344/344/340".
  std::ofstream(harness) << "<!DOCTYPE html><html><head><title>-</title></head><body style=\"margin:0\">"
                            "<iframe id=\"f\" src=\"" << page.filename().string() << "\" style=\"border:0;width:"
                         << width << "px;height:800px\"></iframe><script>window.onload=function(){"
                            "var d=document.getElementById('f').contentDocument,t=d.querySelector('table');"
                            "document.title=d.documentElement.clientWidth+'/'+d.documentElement.scrollWidth+'/'+"
                            "(t?Math.ceil(t.getBoundingClientRect().right):0);}</script></body></html>";
  ChromiumPage result;
  // --allow-file-access-from-files lets the harness script read the framed file's document.
  Run("--allow-file-access-from-files --dump-dom", FileUrl(harness), work, result.dom, result.log);
  fs::remove(harness);
  LaidOut laidOut;
  const size_t start = result.dom.find("<title>");
  if (start == std::string::npos) return laidOut;
  std::istringstream title(result.dom.substr(start + 7));
  char slash = 0;
  // Any parse failure, such as a title left as "-", returns all zeros.
  title >> laidOut.client >> slash >> laidOut.scroll >> slash >> laidOut.tableRight;
  return title ? laidOut : LaidOut{};
}

}  // namespace tovrak::e2e
