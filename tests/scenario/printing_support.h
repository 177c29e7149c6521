#pragma once

// Helpers for the scenarios that print: the printer as a file of the
// scenario's directory, a stand-in spooler, and the screens seen on the way.
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "harness.h"
#include "printing/printer_port.h"

namespace vocamira::testing {

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The printer is the file "printer.out" in the scenario's directory.
inline std::filesystem::path PrintToFile(Scenario& s) {
  std::filesystem::path out = s.dir() / "printer.out";
  s.app.printer = PrinterPort::ToPath(out.string());
  return out;
}

// A stand-in `lp` first on PATH that keeps the job it is given in "job"
// beside itself and exits with `exitStatus`; its talk goes to its outputs.
class FakeSpooler {
 public:
  explicit FakeSpooler(const std::filesystem::path& dir, int exitStatus)
      : dir_(dir), path_("PATH", dir.string() + ":/usr/bin:/bin") {
    std::filesystem::create_directories(dir);
    std::filesystem::path script = dir / "lp";
    std::ofstream(script) << "#!/bin/sh\n/bin/cat > '" << (dir / "job").string() << "'\n"
                          << "echo 'request id is office-1 (1 file(s))'\n"
                          << "exit " << exitStatus << "\n";
    chmod(script.c_str(), 0755);
  }
  bool Received() const { return std::filesystem::exists(dir_ / "job"); }
  std::string Job() const { return ReadBytes(dir_ / "job"); }

 private:
  std::filesystem::path dir_;
  ScopedEnv path_;
};

// Every screen the program waited on, as rows, in order.
class SeenScreens {
 public:
  explicit SeenScreens(Scenario& s) : s_(s) {
    s.terminal.onWait = [this](const ScreenModel&) { screens_.push_back(s_.Rows()); };
  }
  ~SeenScreens() { s_.terminal.onWait = nullptr; }
  // Whether some screen shows `text` on `row`.
  bool AnyShows(int row, const std::string& text) const {
    for (const auto& rows : screens_) {
      if (rows[row - 1].find(text) != std::string::npos) return true;
    }
    return false;
  }
  const std::vector<std::vector<std::string>>& all() const { return screens_; }

 private:
  Scenario& s_;
  std::vector<std::vector<std::string>> screens_;
};

// The first row of the printer screen, which every printer fault shows.
inline const char* kPrinterScreenText = "Make sure that your printer is properly connected,";

const std::string kEsc6Line = "\x1b\x36\r\n";
const std::string kSixLineEnds = "\r\n\r\n\r\n\r\n\r\n\r\n";
const std::string kLaserSetUpLine = "\x1b(10U\r\n";
const std::string kLaserEnd = "\f\r\n";

}  // namespace vocamira::testing
