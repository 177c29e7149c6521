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

#include "fixtures.h"
#include "harness.h"
#include "platform/printer_port.h"

namespace vocamira::test {

// The printer is the file "printer.out" in the scenario's directory.
inline std::filesystem::path PrintToFile(Scenario& s) {
  std::filesystem::path out = s.dir() / "printer.out";
  s.app.printer = PrinterPort::ToPath(out.string());
  return out;
}

// The first row of the printer screen, which every printer fault shows.
inline const char* kPrinterScreenText = "Make sure that your printer is properly connected,";

const std::string kEsc6Line = "\x1b\x36\r\n";
const std::string kSixLineEnds = "\r\n\r\n\r\n\r\n\r\n\r\n";
const std::string kLaserSetUpLine = "\x1b(10U\r\n";
const std::string kLaserEnd = "\f\r\n";

}  // namespace vocamira::test
