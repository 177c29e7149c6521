// The whole-process figures of the real binary, as users feel them: bytes
// per frame on an 80x25 pty (TERM=tmux-256color, LANG=C.UTF-8) against the
// lower bound of the changed cells, instructions and peak memory from exec to
// exit, and the work of loading and looking at a list of 200 pairs; side by
// side with dialog and whiptail where they are installed, each as a ratio
// from the same run. And, in-process, what parking the hidden cursor costs
// on terminals that cannot hide it.
//
// Usage: vocamira_whole_process VOCAMIRA FIXED_CLOCK_LIBRARY EXAMPLES_DIR BENCH_DIR
// (BENCH_DIR holds the Python scripts the imports are measured against)
//
// Instructions are counted by callgrind (valgrind), which is repeatable on a
// busy machine; the look-at time is wall-clock, the median of several runs.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "callgrind.h"
#include "cursor_park.h"
#include "pty_session.h"
#include "scale.h"
#include "walk.h"

namespace fs = std::filesystem;
using vocamira::bench::Instructions;
using vocamira::bench::PtyEnding;
using vocamira::bench::PtyOptions;
using vocamira::bench::PtySession;
using vocamira::bench::WalkKey;

namespace {

// Seconds since midnight of the fixed clock: the same questions every run.
constexpr long kFixedSeconds = 10 * 3600 + 7;
constexpr int kTimingRuns = 9;
constexpr const char* kBoxText = "Vocamira 2.0\n\nPress <Enter> to begin.";

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "vocamira-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    fs::path candidate = fs::path(dir) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

std::vector<std::string> Environment(const fs::path& home, std::vector<std::string> extra = {}) {
  const char* path = std::getenv("PATH");
  std::vector<std::string> env = {"PATH=" + std::string(path != nullptr ? path : "/usr/bin:/bin"),
                                  "HOME=" + home.string(), "TERM=tmux-256color", "LANG=C.UTF-8",
                                  "TZ=UTC"};
  env.insert(env.end(), extra.begin(), extra.end());
  return env;
}

// 200 pairs of the lengths of real ones, with accented letters.
void WriteLongList(const fs::path& file) {
  std::ofstream out(file, std::ios::binary);
  for (int i = 1; i <= 200; ++i) {
    out << "the word number " << i << ",le mot num\x82ro " << i << ",";
  }
}

struct Table {
  void Row(const std::string& what, const std::string& figure, const std::string& compared = "") {
    std::printf("  %-44s %14s  %s\n", what.c_str(), figure.c_str(), compared.c_str());
  }
};

std::string Count(double n, const char* unit) {
  char text[64];
  if (n >= 1e6) {
    std::snprintf(text, sizeof text, "%.2f M%s", n / 1e6, unit);
  } else {
    std::snprintf(text, sizeof text, "%.0f %s", n, unit);
  }
  return text;
}

std::string Ratio(double a, double b, const char* of) {
  if (b <= 0) return "";
  char text[96];
  std::snprintf(text, sizeof text, "%.2fx %s", a / b, of);
  return text;
}

// Bytes per step of a walk on the pty.
std::vector<std::size_t> RunWalk(const PtyOptions& options, const std::vector<WalkKey>& walk) {
  PtySession session(options);
  std::vector<std::size_t> bytes = {session.Settle()};
  for (const WalkKey& key : walk) {
    session.Send(key.sequence);
    bytes.push_back(session.Settle());
  }
  return bytes;
}

// VmHWM while the program waits at its first frame, and from exec to exit
// after `keys`.
struct PeakMemory {
  long atFirstFrame = 0;
  long toExit = 0;
};
PeakMemory PeakRssKb(PtyOptions options, const std::vector<WalkKey>& keys) {
  options.traceExit = true;
  PtySession session(options);
  session.Settle();
  PeakMemory peak{session.PeakRssKbSoFar(), 0};
  for (const WalkKey& key : keys) {
    session.Send(key.sequence);
    if (!session.ended()) session.Settle();
  }
  peak.toExit = session.Finish().peakRssKb;
  return peak;
}

std::size_t FirstFrameBytes(PtyOptions options) {
  PtySession session(options);
  return session.Settle();
}

struct Peer {
  std::string name;
  std::string path;
  // A box like the title screen's, drawn and left at once (first frame), and
  // one that waits for a key (exec to exit with Esc typed ahead).
  std::vector<std::string> infobox() const { return {path, "--infobox", kBoxText, "15", "55"}; }
  std::vector<std::string> msgbox() const { return {path, "--msgbox", kBoxText, "15", "55"}; }
};

// The walk's total and its bound's.
std::pair<std::size_t, std::size_t> PrintWalk(const std::vector<WalkKey>& walk,
                                              const std::vector<std::size_t>& bytes,
                                              const std::vector<std::size_t>& bound) {
  std::printf("\nBytes per frame of the fixed walk (each key after the screen settled):\n");
  std::printf("  %-10s %8s %8s %7s\n", "key", "bytes", "bound", "ratio");
  std::size_t total = 0, totalBound = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::string name = i == 0 ? "start" : walk[i - 1].name;
    double ratio = bound[i] > 0 ? static_cast<double>(bytes[i]) / bound[i] : 0;
    std::printf("  %-10s %8zu %8zu %7.2f\n", name.c_str(), bytes[i], bound[i], ratio);
    total += bytes[i];
    totalBound += bound[i];
  }
  std::printf("  %-10s %8zu %8zu %7.2f\n", "walk", total, totalBound,
              static_cast<double>(total) / totalBound);
  return {total, totalBound};
}

// The walk in-process on terminals that cannot hide the cursor, with the
// park and without it, and on one that can, where the two are the same.
void PrintParking(const std::vector<WalkKey>& walk) {
  std::printf(
      "\nThe hidden cursor parked where it cannot be hidden (the walk in-process, each frame\n"
      "through the frame writer with the machine's description, UTF-8):\n");
  std::printf("  %-14s %9s %11s  %s\n", "TERM", "bytes", "not parked", "the park");
  for (const char* term : {"vt100", "xterm-mono", "ansi", "tmux-256color"}) {
    std::optional<vocamira::bench::ParkingCost> cost =
        vocamira::bench::MeasureParking(term, walk, kFixedSeconds);
    if (!cost) {
      std::printf("  %-14s no such description here\n", term);
      continue;
    }
    double extra = static_cast<double>(cost->bytes) - static_cast<double>(cost->unparkedBytes);
    std::printf("  %-14s %9zu %11zu  %+.0f B (%+.2f%%)%s\n", term, cost->bytes, cost->unparkedBytes,
                extra, 100 * extra / static_cast<double>(cost->unparkedBytes),
                cost->hidesCursor ? ", civis: nothing parked" : "");
  }
}

// What every section measures with: the program's run, the tools found.
struct Setup {
  PtyOptions program;  // in the folder of the sample lists
  fs::path work;
  fs::path longDir;  // a folder with a list of 200 pairs
  std::string valgrind;
  std::vector<Peer> peers;
};

void PrintFirstFrame(const Setup& setup, std::size_t ours, std::size_t bound) {
  Table table;
  std::printf("\nFirst frame:\n");
  table.Row("title screen (with start-up)", Count(ours, "B"),
            Ratio(ours, bound, "the bound") + ", bound " + std::to_string(bound) + " B");
  for (const Peer& peer : setup.peers) {
    PtyOptions options = setup.program;
    options.argv = peer.infobox();
    std::size_t theirs = FirstFrameBytes(options);
    table.Row(peer.name + " --infobox 15x55", Count(theirs, "B"),
              "vocamira " + Ratio(ours, theirs, "it"));
  }
}

// dialog and whiptail throw away keys typed before they start, so each
// program gets its Esc once it waits at its first frame. (Typed ahead,
// curses would also cut the first frame short.)
// Returns the peak memory of the program and of dialog (0 without it).
std::pair<PeakMemory, PeakMemory> PrintExecToExit(const Setup& setup) {
  Table table;
  PeakMemory dialogRss;
  std::printf("\nExec to exit (first frame, then Esc):\n");
  std::vector<WalkKey> esc = vocamira::bench::Keys({"Esc"});
  std::optional<double> ours = Instructions(setup.valgrind, setup.work, setup.program, esc);
  PeakMemory ourRss = PeakRssKb(setup.program, esc);
  if (ours) table.Row("vocamira instructions (callgrind)", Count(*ours, ""));
  table.Row("vocamira peak RSS waiting at the title", Count(ourRss.atFirstFrame, "KB"));
  table.Row("vocamira peak RSS (VmHWM), exec to exit", Count(ourRss.toExit, "KB"));
  for (const Peer& peer : setup.peers) {
    PtyOptions options = setup.program;
    options.argv = peer.msgbox();
    std::optional<double> theirs = Instructions(setup.valgrind, setup.work, options, esc);
    PeakMemory theirRss = PeakRssKb(options, esc);
    if (peer.name == "dialog") dialogRss = theirRss;
    if (ours && theirs) {
      table.Row(peer.name + " --msgbox instructions", Count(*theirs, ""),
                "vocamira " + Ratio(*ours, *theirs, "it"));
    }
    table.Row(peer.name + " --msgbox peak RSS waiting", Count(theirRss.atFirstFrame, "KB"),
              "vocamira " + Ratio(ourRss.atFirstFrame, theirRss.atFirstFrame, "it"));
    table.Row(peer.name + " --msgbox peak RSS, exec to exit", Count(theirRss.toExit, "KB"),
              "vocamira " + Ratio(ourRss.toExit, theirRss.toExit, "it"));
  }
  PtyOptions ahead = setup.program;
  ahead.typedAhead = "\033";
  if (auto typedAhead = Instructions(setup.valgrind, setup.work, ahead, {})) {
    table.Row("vocamira with Esc typed ahead (callgrind)", Count(*typedAhead, ""));
  }
  return {ourRss, dialogRss};
}

std::vector<WalkKey> Then(std::vector<WalkKey> keys, const std::vector<std::string>& more) {
  std::vector<WalkKey> added = vocamira::bench::Keys(more);
  keys.insert(keys.end(), added.begin(), added.end());
  return keys;
}

// Milliseconds from the Enter after the list's name to its first page.
std::vector<double> LookAtTimes(const PtyOptions& options, const std::vector<WalkKey>& toName) {
  std::vector<double> times;
  for (int run = 0; run < kTimingRuns; ++run) {
    PtySession session(options);
    session.Settle();
    for (const WalkKey& key : toName) {
      session.Send(key.sequence);
      session.Settle();
    }
    session.Send("\r");
    session.Settle();
    times.push_back(session.SecondsToLastByte() * 1000);
  }
  std::sort(times.begin(), times.end());
  return times;
}

void PrintLongList(const Setup& setup) {
  Table table;
  std::printf("\nA list of 200 pairs:\n");
  PtyOptions options = setup.program;
  options.directory = setup.longDir.string();
  const std::vector<std::string> leave = {"Esc", "Esc", "Esc", "Esc", "Esc", "Esc"};
  std::vector<WalkKey> toTest = vocamira::bench::Keys({"Enter", "1", "1", "1", "deux", "Enter"});
  if (auto load = Instructions(setup.valgrind, setup.work, options, Then(toTest, leave),
                               "vocamira::LoadTestList*")) {
    table.Row("load for a test (LoadTestList, callgrind)", Count(*load, ""));
  }
  std::vector<WalkKey> toLook = vocamira::bench::Keys({"Enter", "1", "2", "5", "deux"});
  std::vector<std::string> lookAndLeave = {"Enter"};
  lookAndLeave.insert(lookAndLeave.end(), leave.begin(), leave.end());
  if (auto look = Instructions(setup.valgrind, setup.work, options, Then(toLook, lookAndLeave),
                               "vocamira::LookAtList*")) {
    table.Row("look at it (LookAtList, callgrind)", Count(*look, ""));
  }
  std::vector<double> times = LookAtTimes(options, toLook);
  char timing[96];
  std::snprintf(timing, sizeof timing, "median of %d; best %.1f ms", kTimingRuns, times.front());
  char median[32];
  std::snprintf(median, sizeof median, "%.1f ms", times[times.size() / 2]);
  table.Row("look at it: Enter to its first page", median, timing);
}

Setup MakeSetup(const fs::path& vocamira, const fs::path& work, const fs::path& examples) {
  Setup setup;
  fs::path walkDir = work / "walk";
  setup.work = work;
  setup.longDir = work / "long";
  fs::create_directories(walkDir);
  fs::create_directories(setup.longDir);
  for (const auto& entry : fs::directory_iterator(examples)) {
    fs::copy_file(entry.path(), walkDir / entry.path().filename());
  }
  WriteLongList(setup.longDir / "deux.frn");
  setup.valgrind = FindOnPath("valgrind");
  for (const char* name : {"dialog", "whiptail"}) {
    std::string path = FindOnPath(name);
    if (!path.empty()) setup.peers.push_back({name, path});
  }
  setup.program.argv = {vocamira.string()};
  setup.program.environment = Environment(work);
  setup.program.directory = walkDir.string();
  return setup;
}

// The walk's bytes and the memory at the title, as rows of the table of
// goals. The walk's bound counts the colours of blanks as free
// (frame_bound.h).
std::vector<vocamira::bench::GoalRow> WalkAndMemoryRows(std::pair<std::size_t, std::size_t> walk,
                                                        std::pair<PeakMemory, PeakMemory> rss) {
  return {{"the fixed walk", Count(walk.first, "B"), Count(walk.second, "B") + ", its bound",
           Ratio(walk.first, walk.second, ""), "at most 1.05x the bound with blanks' colours free"},
          {"peak memory waiting at the title (VmHWM)", Count(rss.first.atFirstFrame, "KB"),
           rss.second.atFirstFrame > 0 ? Count(rss.second.atFirstFrame, "KB") + ", dialog" : "",
           Ratio(rss.first.atFirstFrame, rss.second.atFirstFrame, ""), "at most 1.3x dialog", ""},
          {"peak memory from exec to exit after Esc", Count(rss.first.toExit, "KB"),
           rss.second.toExit > 0 ? Count(rss.second.toExit, "KB") + ", dialog" : "",
           Ratio(rss.first.toExit, rss.second.toExit, ""), "at most 1.3x dialog", ""}};
}

int Run(const fs::path& vocamira, const fs::path& fixedClock, const fs::path& examples,
        const fs::path& benchDir, bool scaleOnly) {
  TempDir temp;
  Setup setup = MakeSetup(vocamira, temp.path(), examples);
  vocamira::bench::ScaleSetup scale{vocamira, setup.work,     examples,
                                    benchDir, setup.valgrind, setup.program};
  if (scaleOnly) {
    vocamira::bench::PrintGoalRows(vocamira::bench::ScaleRows(scale));
    return 0;
  }

  // The walk, with the clock fixed so that the same questions come up here
  // and in the in-process run that gives the bound.
  std::vector<WalkKey> walk = vocamira::bench::FixedWalk();
  PtyOptions walking = setup.program;
  walking.environment =
      Environment(temp.path(), {"LD_PRELOAD=" + fixedClock.string(),
                                "VOCAMIRA_FIXED_TIME=" + std::to_string(kFixedSeconds)});
  std::vector<std::size_t> bytes = RunWalk(walking, walk);
  fs::path here = fs::current_path();
  fs::current_path(walking.directory);
  std::vector<std::size_t> bound = vocamira::bench::BoundPerStep(walk, kFixedSeconds);
  fs::current_path(here);

  std::printf("== Vocamira whole-process figures (%s; 80x25 pty, TERM=tmux-256color)\n",
              vocamira.filename().c_str());
  PrintFirstFrame(setup, bytes[0], bound[0]);
  auto walkTotals = PrintWalk(walk, bytes, bound);
  fs::current_path(walking.directory);
  PrintParking(walk);
  fs::current_path(here);

  auto rss = PrintExecToExit(setup);
  PrintLongList(setup);
  std::fflush(stdout);

  std::vector<vocamira::bench::GoalRow> rows = vocamira::bench::ScaleRows(scale);
  for (auto& row : WalkAndMemoryRows(walkTotals, rss)) rows.push_back(row);
  vocamira::bench::PrintGoalRows(rows);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool scaleOnly = argc == 6 && std::strcmp(argv[5], "--scale-only") == 0;
  if (argc != 5 && !scaleOnly) {
    std::fputs(
        "usage: vocamira_whole_process VOCAMIRA FIXED_CLOCK_LIBRARY EXAMPLES_DIR BENCH_DIR "
        "[--scale-only]\n",
        stderr);
    return 2;
  }
  try {
    return Run(fs::absolute(argv[1]), fs::absolute(argv[2]), fs::absolute(argv[3]),
               fs::absolute(argv[4]), scaleOnly);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vocamira_whole_process: %s\n", error.what());
    return 1;
  }
}
