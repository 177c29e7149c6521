#include "random_keys.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>

#include "app/app.h"
#include "emulated_writer.h"
#include "fixtures.h"
#include "platform/printer_port.h"
#include "screen/scripted_terminal.h"
#include "shell/program.h"

namespace vocamira::test {

namespace fs = std::filesystem;
namespace {

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file()) files[fs::relative(entry.path(), dir).string()] = Slurp(entry);
  }
  return files;
}

std::string Pairs(int count, const std::string& stem) {
  std::string bytes;
  for (int i = 1; i <= count; ++i) {
    bytes += stem + std::to_string(i) + "," + stem + "\x82" + std::to_string(i) + ",";
  }
  return bytes;
}

// Lists that the screens must survive, whatever the keys.
void WriteOddLists(const fs::path& dir) {
  std::mt19937 bytes(7);
  std::string binary;
  for (int i = 0; i < 3000; ++i) binary += static_cast<char>(bytes() & 0xFF);
  const std::map<std::string, std::string> lists = {
      {"empty.frn", ""},
      {"three.frn", Pairs(3, "w")},
      {"good.frn", Pairs(12, "mot")},
      {"big.frn", Pairs(201, "b")},
      {"full.frn", Pairs(200, "f")},
      {"trail.frn", Pairs(5, "t") + "\r\n"},
      {"binary.frn", binary},
      {"quotes.frn", "\"a,b\",c,\"unclosed,d,e,"},
      {"long.frn", std::string(33, 'x') + "," + std::string(40, 'y') + "," + Pairs(4, "l")},
      {"same.frn", "a,x,b,x,c,y,d,y,e,x,"},
      {"Mixed.FRN", Pairs(6, "m")},
      {"deutsch.grm", Pairs(8, "d")},
      {"lista.ita", Pairs(5, "i")},
      {"lista.spn", Pairs(5, "s")},
  };
  for (const auto& [name, content] : lists) {
    std::ofstream(dir / name, std::ios::binary) << content;
  }
  fs::create_directory(dir / "folder.frn");
}

// Keys weighted towards those the screens use.
class KeyStream {
 public:
  explicit KeyStream(std::uint64_t seed) : engine_(seed) {}

  KeyCode Next() {
    static const std::string kMenuKeys =
        "12345\r\x1b\r\x1b"
        "NnEeKkDdCcFfYy";
    switch (Pick(12)) {
      case 0:
      case 1:
      case 2:
      case 3:
        return Char(kMenuKeys[Pick(static_cast<int>(kMenuKeys.size()))]);
      case 4:
      case 5:
        return Char(static_cast<char>('a' + Pick(26)));
      case 6:
        return KeyCode::Char(keys::kBackspace);
      case 7:
        return KeyCode::Extended(static_cast<std::uint8_t>(keys::kF1 + Pick(10)));
      case 8: {
        static const std::uint8_t kOther[] = {keys::kAltF1, keys::kAltF2, keys::kUp,
                                              keys::kDown,  keys::kLeft,  keys::kRight,
                                              keys::kHome,  keys::kDelete};
        return KeyCode::Extended(kOther[Pick(8)]);
      }
      case 9:
        return Char("\t,;\" .'"[Pick(7)]);
      case 10:
        return KeyCode::Char(static_cast<std::uint8_t>(128 + Pick(128)));
      default:
        return KeyCode::Char(static_cast<std::uint8_t>(Pick(32)));
    }
  }
  bool TypedAhead() { return Pick(50) == 0; }

 private:
  int Pick(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
  static KeyCode Char(char c) { return KeyCode::Char(static_cast<std::uint8_t>(c)); }
  std::mt19937_64 engine_;
};

// The entries right in `root`, which the program must never touch.
std::map<std::string, std::string> Outside(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(root)) {
    std::string name = entry.path().filename().string();
    if (name != "lists" && name != "printer.out")
      files[name] = entry.is_regular_file() ? Slurp(entry) : "";
  }
  return files;
}

struct PropertyFailed {
  std::string what;
};

// What the program may leave in its directory: the lists it started with,
// lists it wrote that read back, and the printer settings. Files are read
// again only when their size or time has changed since the last look.
class DirectoryWatch {
 public:
  DirectoryWatch(fs::path dir, bool (*readsBack)(const std::string&))
      : dir_(std::move(dir)), readsBack_(readsBack), original_(Snapshot(dir_)) {}

  std::string Check() {
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      if (!entry.is_regular_file()) continue;
      std::string name = fs::relative(entry.path(), dir_).string();
      Stamp stamp{entry.file_size(), entry.last_write_time()};
      auto seen = seen_.find(name);
      if (seen != seen_.end() && seen->second == stamp) continue;
      seen_[name] = stamp;
      std::string problem = Judge(name, Slurp(entry.path()));
      if (!problem.empty()) return problem;
    }
    return "";
  }

 private:
  using Stamp = std::pair<std::uintmax_t, fs::file_time_type>;

  std::string Judge(const std::string& name, const std::string& content) const {
    auto it = original_.find(name);
    if (it != original_.end() && it->second == content) return "";
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "printer.dta") {
      bool valid = content.size() == 3 && content[0] >= '1' && content[0] <= '4' &&
                   content.substr(1) == "\r\n";
      return valid ? "" : "PRINTER.DTA holds something else than a digit and a line end";
    }
    static const char* kExtensions[] = {".frn", ".grm", ".ita", ".spn"};
    bool isList = false;
    for (const char* ext : kExtensions) {
      isList = isList || (lower.size() > 4 && lower.substr(lower.size() - 4) == ext);
    }
    if (!isList) return "a stray file was left behind: " + name;
    if (!readsBack_(content)) return "a list the program wrote does not read back: " + name;
    return "";
  }

  fs::path dir_;
  bool (*readsBack_)(const std::string&);
  std::map<std::string, std::string> original_;
  std::map<std::string, Stamp> seen_;
};

}  // namespace

RandomRunReport RunRandomKeys(std::uint64_t seed, long keyCount) {
  RandomRunReport report;
  TempDir folder("vocamira-random-" + std::to_string(seed));
  const fs::path& root = folder.path();
  fs::path dir = root / "lists";
  fs::create_directories(dir);
  std::ofstream(root / "outside.frn") << "must,stay,";
  WriteOddLists(dir);
  fs::path previous = fs::current_path();
  fs::current_path(dir);
  auto outsideBefore = Outside(root);
  DirectoryWatch watch(dir, ListReadsBack);

  KeyStream stream(seed);
  long given = 0;
  try {
    while (given < keyCount) {
      ScriptedTerminal terminal(seed % 2 == 0);
      App app(terminal, terminal.HasColor());
      app.secondsSinceMidnight = [seed] { return static_cast<long>(seed % 86400); };
      app.printer = PrinterPort::ToPath((root / "printer.out").string());
      // Every frame through the real frame writer into a terminal emulator too.
      std::vector<std::unique_ptr<EmulatedWriter>> emulated;
      for (const TerminalKind& kind : ScenarioKinds()) {
        emulated.push_back(EmulatedWriter::For(kind));
        if (emulated.back() == nullptr) throw PropertyFailed{"no description " + kind.term};
      }
      terminal.onFrame = [&emulated](const ScreenModel& model) {
        for (auto& writer : emulated) {
          std::string difference = writer->Frame(model);
          if (!difference.empty()) throw PropertyFailed{difference};
        }
      };
      long showsSinceWait = 0;
      terminal.onShow = [&](const ScreenModel&) {
        if (++showsSinceWait > 1'000'000) throw PropertyFailed{"no key asked for in a long time"};
      };
      terminal.onWait = [&](const ScreenModel& model) {
        showsSinceWait = 0;
        if (model.row() < 1 || model.row() > kRows || model.column() < 1 ||
            model.column() > kColumns + 1) {
          throw PropertyFailed{"cursor outside the screen"};
        }
        if (given > 0) {
          std::string problem = watch.Check();
          if (problem.empty() && Outside(root) != outsideBefore) {
            problem = "a file outside the directory was touched";
          }
          if (!problem.empty()) throw PropertyFailed{problem};
        }
        if (given >= keyCount) return;  // the script is empty: the run ends here
        KeyCode key = stream.Next();
        if (stream.TypedAhead()) {
          terminal.TypeAhead(key);
        } else {
          terminal.Type(key);
        }
        ++given;
      };
      ++report.programRuns;
      try {
        RunProgram(app);
      } catch (const ScriptEnded&) {
      }
    }
  } catch (const PropertyFailed& failed) {
    std::ostringstream why;
    why << failed.what << " (seed " << seed << ", after key " << given << ")";
    report.failure = why.str();
  }
  report.keys = given;
  fs::current_path(previous);
  return report;
}

}  // namespace vocamira::test
