/*
 * Plays keys to a program run under callgrind on a pseudo-terminal, then reads the total from the
 * profile file in the work folder.
 */
#include "callgrind.h"

#include <cstring>
#include <fstream>
#include <stdexcept>

namespace vocamira::bench {

namespace fs = std::filesystem;

std::optional<double> Instructions(const std::string& valgrind, const fs::path& work,
                                   PtyOptions options, const std::vector<WalkKey>& keys,
                                   const std::string& function) {
  if (valgrind.empty()) return std::nullopt;
  fs::path out = work / "callgrind.out";
  // A profile left by an earlier call could otherwise be read as the result of this run.
  fs::remove(out);
  std::vector<std::string> argv = {valgrind, "--tool=callgrind", "--log-file=/dev/null",
                                   "--callgrind-out-file=" + out.string()};
  if (!function.empty()) argv.push_back("--toggle-collect=" + function);
  argv.insert(argv.end(), options.argv.begin(), options.argv.end());
  options.argv = argv;
  {
    PtySession session(options);
    if (!keys.empty()) session.Settle();
    for (const WalkKey& key : keys) {
      session.Send(key.sequence);
      if (!session.ended()) session.Settle();
    }
    // Callgrind writes its totals when the program exits, so the session must end before the file
    // is opened.
    session.Finish();
  }
  std::ifstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    for (const char* label : {"summary: ", "totals: "}) {
      // rfind with position 0 matches only at the start of the line; the first line with either
      // label decides.
      if (line.rfind(label, 0) == 0) return std::stod(line.substr(std::strlen(label)));
    }
  }
  throw std::runtime_error("no callgrind figures in " + out.string());
}

}  // namespace vocamira::bench
