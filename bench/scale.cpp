/*
 * Measures a program on large inputs and returns rows that set each figure beside a baseline and a
 * goal. ScaleRows runs the groups in turn (check, start-up, listing, imports), and each appends to
 * the same vector. Inputs are generated or copied under the work folder and deleted after use; the
 * sample and large folders serve both start-up and listing, so they stay until both are done.
 * Repeat and Summary turn runs into a Timing, and TimedRow turns that into text. Progress goes to
 * stderr and the table to stdout.
 */
#include "scale.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>

#include "callgrind.h"
#include "walk.h"

namespace vocamira::bench {
namespace {

namespace fs = std::filesystem;

// The run counts are odd, so that Summary's middle element is a true median.
constexpr int kRuns = 9;
constexpr int kCommandRuns = 9;
constexpr int kImportRuns = 5;
constexpr int kLargeFolder = 50000;
constexpr int kCsvRows = 100000;
constexpr std::uintmax_t kKvtmlBytes = 20'000'000;
constexpr const char* kExtensions[] = {".frn", ".grm", ".ita", ".spn"};

// The monotonic clock does not jump when the system time is set, so differences between two calls
// are usable as durations.
double Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Wall-clock and CPU figures move with the machine's load: the median of the
// runs is the figure, the best (the run least disturbed) is noted beside.
struct Timing {
  double best;
  double median;
};

// `values` must not be empty. With nine values the median is the one at index 4 after sorting.
Timing Summary(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {values.front(), values[values.size() / 2]};
}

std::vector<double> Repeat(int runs, const std::function<double()>& run) {
  std::vector<double> values;
  for (int i = 0; i < runs; ++i) values.push_back(run());
  return values;
}

// The value with `decimals` places, then `unit` ("x" follows at once).
std::string Figure(double value, int decimals, const char* unit) {
  char text[64];
  // For example, 1.234 with 2 decimals and "x" gives "1.23x", and 12.34 with 1 decimal and "ms"
  // gives "12.3 ms".
  std::snprintf(text, sizeof text, "%.*f%s%s", decimals, value, unit[0] == 'x' ? "" : " ", unit);
  return text;
}

std::string Ratio(double a, double b) {
  // A zero baseline gives an empty text instead of a division by zero.
  return b > 0 ? Figure(a / b, 2, "x") : "";
}

// Lists of 20 pairs, named l00000 on, the extensions in turn when `mixed`
// (the four languages), else all French.
void WriteLists(const fs::path& folder, int count, bool mixed) {
  fs::create_directories(folder);
  std::string pairs;
  for (int i = 1; i <= 20; ++i) {
    // The pairs follow each other on one line, each field closed by a comma: "word 1,mot 1,word
    // 2,mot 2," and so on.
    pairs += "word " + std::to_string(i) + ",mot " + std::to_string(i) + ",";
  }
  for (int i = 0; i < count; ++i) {
    char name[32];
    // Five digits keep the names equally long for counts up to 100,000. When mixed, the names run
    // l00000.frn, l00001.grm, l00002.ita, l00003.spn, then .frn again.
    std::snprintf(name, sizeof name, "l%05d%s", i, mixed ? kExtensions[i % 4] : ".frn");
    std::ofstream(folder / name, std::ios::binary) << pairs;
  }
}

// The measurements work on a copy because StartRows writes and removes PRINTER.DTA in the folder.
// The entries must be regular files: copy_file throws on a directory.
void CopySampleLists(const fs::path& from, const fs::path& to) {
  fs::create_directories(to);
  for (const auto& entry : fs::directory_iterator(from)) {
    fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
  }
}

// A table of an English and a French column, about 27 bytes a row.
fs::path WriteCsv(const fs::path& work) {
  fs::path file = work / "table.csv";
  std::ofstream out(file, std::ios::binary);
  out << "English,French\n";
  for (int i = 0; i < kCsvRows; ++i) out << "word " << i << ",mot num\xc3\xa9ro " << i << "\n";
  // The stream is flushed and closed on return, so the caller can take the file's size and pass it
  // to another process.
  return file;
}

fs::path WriteKvtml(const fs::path& work) {
  fs::path file = work / "document.kvtml";
  std::ofstream out(file, std::ios::binary);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\">\n"
         "  <information>\n    <title>Bench</title>\n  </information>\n"
         "  <identifiers>\n"
         "    <identifier id=\"0\">\n      <name>English</name>\n      <locale>en</locale>\n"
         "    </identifier>\n"
         "    <identifier id=\"1\">\n      <name>French</name>\n      <locale>fr</locale>\n"
         "    </identifier>\n  </identifiers>\n  <entries>\n";
  // The size is checked before each entry, so the file passes kKvtmlBytes by no more than one
  // entry and the closing tags. On a failed stream tellp gives -1, which the cast makes the
  // largest value, and the loop ends.
  for (long i = 0; static_cast<std::uintmax_t>(out.tellp()) < kKvtmlBytes; ++i) {
    out << "    <entry id=\"" << i << "\">\n      <translation id=\"0\">\n        <text>the word "
        << i << "</text>\n      </translation>\n      <translation id=\"1\">\n        <text>le mot "
        << "num\xc3\xa9ro " << i << "</text>\n        <comment>a note</comment>\n"
        << "      </translation>\n    </entry>\n";
  }
  out << "  </entries>\n</kvtml>\n";
  return file;
}

struct Ended {
  double cpuSeconds;
  long peakKb;
};

// A run to its end, on the pty, in `folder`.
Ended RunToEnd(PtyOptions options, const std::vector<std::string>& argv, const fs::path& folder) {
  options.argv = argv;
  options.directory = folder.string();
  // Without tracing the session reports a peak of 0; the CPU time would be there either way.
  options.traceExit = true;
  PtySession session(options);
  PtyEnding ending = session.Finish();
  // The session gives -1 only for an end by a signal; any ordinary exit status yields figures.
  if (ending.exitStatus < 0) throw std::runtime_error(argv[0] + " ended by a signal");
  return {ending.cpuSeconds, ending.peakRssKb};
}

// The wall time of a command run to its end with its output thrown away,
// so that the figure is the command's and not a terminal's.
double QuietSeconds(const std::vector<std::string>& argv, const fs::path& folder,
                    const std::vector<std::string>& environment) {
  // The pointer arrays are built before the clock starts and before the fork, so the child
  // allocates nothing. They point into the caller's strings, which outlive the call.
  std::vector<char*> args, env;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  for (const std::string& var : environment) env.push_back(const_cast<char*>(var.c_str()));
  args.push_back(nullptr);
  env.push_back(nullptr);
  double start = Now();
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    int null = open("/dev/null", O_RDWR);
    // The child leaves by _exit, so that it does not flush stdio buffers copied from this process
    // or run its exit handlers.
    if (null < 0 || chdir(folder.c_str()) != 0) _exit(126);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    execve(args[0], args.data(), env.data());
    _exit(127);
  }
  int status = 0;
  // Exit statuses 0 and 1 both count as a finished run. Anything higher throws, including the 126
  // and 127 with which the child reports that it could not start the command.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
    throw std::runtime_error(argv[0] + " failed");
  return Now() - start;
}

// From the start to the last byte of the title screen.
double StartSeconds(PtyOptions options, const fs::path& folder) {
  options.directory = folder.string();
  PtySession session(options);
  // No key is sent, so the time runs from the start of the session. The program is still waiting
  // for input on return, and the session's destructor kills it.
  session.Settle();
  return session.SecondsToLastByte();
}

// From F1 at the look-at question to the last byte of the listing.
double ListingSeconds(PtyOptions options, const fs::path& folder) {
  options.directory = folder.string();
  PtySession session(options);
  session.Settle();
  for (const WalkKey& key : Keys({"Enter", "1", "2", "5"})) {
    // Each key is sent only when the program has finished with the one before, so none of this
    // work runs on into the timed step.
    session.Send(key.sequence);
    session.Settle();
  }
  // Send restarts the session's clock, so the result covers F1 alone and not the way to the
  // question.
  session.Send(Keys({"F1"}).front().sequence);
  session.Settle();
  return session.SecondsToLastByte();
}

void EmptyFolder(const fs::path& folder) {
  fs::remove_all(folder);
  fs::create_directories(folder);
}

struct ImportFigures {
  Timing cpuSeconds;
  double peakKb;
};

// The CPU time of `runs` imports into an empty folder, and the peak memory
// of the last.
ImportFigures Import(const ScaleSetup& setup, const std::vector<std::string>& argv) {
  fs::path folder = setup.work / "import";
  Ended last{};
  std::vector<double> cpu = Repeat(kImportRuns, [&] {
    // This process empties the folder, so the work is not in the child's CPU time, and no run
    // meets the output of the one before.
    EmptyFolder(folder);
    last = RunToEnd(setup.program, argv, folder);
    return last.cpuSeconds;
  });
  fs::remove_all(folder);
  return {Summary(cpu), static_cast<double>(last.peakKb)};
}

// A row of timings: the medians and their ratio, the best runs noted.
GoalRow TimedRow(const std::string& what, Timing ours, std::optional<Timing> base, double scale,
                 const char* unit, const std::string& baseLabel, const std::string& goal) {
  // Seconds get three decimals; with a scale of 1000, milliseconds get one, so 0.01234 s shows as
  // "12.3 ms".
  int decimals = scale == 1 ? 3 : 1;
  GoalRow row;
  row.what = what;
  row.now = Figure(ours.median * scale, decimals, unit);
  row.goal = goal;
  row.note = "best " + Figure(ours.best * scale, decimals, unit);
  if (base) {
    row.baseline = Figure(base->median * scale, decimals, unit) + ", " + baseLabel;
    // The ratio is taken from the unscaled medians, not from the rounded texts. Without a base,
    // the baseline and ratio are left unset.
    row.ratio = Ratio(ours.median, base->median);
    row.note += " / " + Figure(base->best * scale, decimals, unit);
  }
  return row;
}

void CheckRows(const ScaleSetup& setup, std::vector<GoalRow>& rows) {
  std::vector<Timing> seconds;
  // The order matters: the rows below take seconds[0] as the 2,000 lists, which are also the
  // baseline for the 4,000 in seconds[1]. Time that grows in step with the count gives a ratio
  // near 2.
  for (int count : {2000, 4000}) {
    fs::path folder = setup.work / ("check" + std::to_string(count));
    WriteLists(folder, count, true);
    seconds.push_back(Summary(Repeat(kCommandRuns, [&] {
      return QuietSeconds({setup.vocamira.string(), "check"}, folder, setup.program.environment);
    })));
    fs::remove_all(folder);
  }
  rows.push_back(TimedRow("check over 2,000 lists (output to /dev/null)", seconds[0], std::nullopt,
                          1, "s", "", "at most 0.1 s"));
  rows.push_back(TimedRow("check over 4,000 lists", seconds[1], seconds[0], 1, "s", "2,000 lists",
                          "at most 2.2x 2,000's"));
}

std::optional<double> StartInstructions(const ScaleSetup& setup, const fs::path& folder) {
  PtyOptions options = setup.program;
  options.directory = folder.string();
  // Esc has to end the program from its first screen, because Instructions waits for it to end by
  // itself. Without valgrind the result is empty.
  return Instructions(setup.valgrind, setup.work, options, Keys({"Esc"}));
}

void StartRows(const ScaleSetup& setup, const fs::path& sample, const fs::path& large,
               std::vector<GoalRow>& rows) {
  // The pass without PRINTER.DTA must come first: the second one writes the file into both
  // folders, and it stays there for all its runs.
  for (bool settings : {false, true}) {
    if (settings) {
      for (const fs::path& folder : {sample, large})
        std::ofstream(folder / "PRINTER.DTA", std::ios::binary) << "2\r\n";
    }
    const char* which = settings ? ", PRINTER.DTA there" : ", no PRINTER.DTA";
    Timing ours = Summary(Repeat(kRuns, [&] { return StartSeconds(setup.program, large); }));
    Timing base = Summary(Repeat(kRuns, [&] { return StartSeconds(setup.program, sample); }));
    rows.push_back(TimedRow(std::string("start to the title, 50,000 lists") + which, ours, base,
                            1000, "ms", "sample lists", "at most 1.2x the sample folder's"));
    auto oursCount = StartInstructions(setup, large);
    auto baseCount = StartInstructions(setup, sample);
    // Without valgrind both counts are empty, and the row is left out.
    if (oursCount && baseCount) {
      rows.push_back({"  the same start to Esc, instructions", Figure(*oursCount / 1e6, 2, "M"),
                      Figure(*baseCount / 1e6, 2, "M, sample lists"), Ratio(*oursCount, *baseCount),
                      "", ""});
    }
  }
  // ListingRow uses the same folders next and should find them without the file. Removing a file
  // that is not there is no error.
  for (const fs::path& folder : {sample, large}) fs::remove(folder / "PRINTER.DTA");
}

void ListingRow(const ScaleSetup& setup, const fs::path& sample, const fs::path& large,
                std::vector<GoalRow>& rows) {
  Timing ours = Summary(Repeat(kRuns, [&] { return ListingSeconds(setup.program, large); }));
  Timing base = Summary(Repeat(kRuns, [&] { return ListingSeconds(setup.program, sample); }));
  rows.push_back(TimedRow("F1 listing of 50,000 lists, to the screen", ours, base, 1000, "ms",
                          "sample lists", "at most 40 ms"));
}

void ImportRows(const ScaleSetup& setup, std::vector<GoalRow>& rows) {
  std::string python = "/usr/bin/python3";
  fs::path csv = WriteCsv(setup.work);
  // Each import runs inside its own emptied folder, so "big.frn" lands there and goes with it. The
  // program changes folder before it is executed, so the paths in `setup` must be absolute.
  ImportFigures ours =
      Import(setup, {setup.vocamira.string(), "import", csv.string(), "-o", "big.frn"});
  // With -B Python writes no bytecode files, so runs leave nothing in the scripts folder that
  // would speed up later ones.
  ImportFigures script = Import(
      setup, {python, "-B", (setup.scripts / "import_csv.py").string(), csv.string(), "big.frn"});
  double csvMb = static_cast<double>(fs::file_size(csv)) / 1e6;
  rows.push_back(TimedRow("import of a 100,000-row CSV (" + Figure(csvMb, 1, "MB") + "), CPU",
                          ours.cpuSeconds, script.cpuSeconds, 1, "s", "import_csv.py",
                          "at most 0.25x the script's"));
  rows.push_back({"  its peak memory", Figure(ours.peakKb / 1024.0, 1, "MiB"),
                  Figure(script.peakKb / 1024.0, 1, "MiB, import_csv.py"),
                  Ratio(ours.peakKb, script.peakKb), "", ""});
  fs::remove(csv);

  fs::path kvtml = WriteKvtml(setup.work);
  double kvtmlMib = static_cast<double>(fs::file_size(kvtml)) / (1024.0 * 1024.0);
  ours = Import(setup, {setup.vocamira.string(), "import", kvtml.string(), "-o", "big.frn"});
  script = Import(setup, {python, "-B", (setup.scripts / "import_kvtml.py").string(),
                          kvtml.string(), "big.frn"});
  // The size is held in MiB to compare with the peak memory below; 1.048576 turns it into MB for
  // the title, so 19.07 MiB shows as "20 MB".
  rows.push_back(TimedRow(
      "import of a " + Figure(kvtmlMib * 1.048576, 0, "MB") + " KVTML 2 document, CPU",
      ours.cpuSeconds, script.cpuSeconds, 1, "s", "import_kvtml.py", "at most 0.5x the script's"));
  // The baseline here is the size of the document, not the script's memory, which gets a row of
  // its own below. Both sides of the ratio are in MiB.
  rows.push_back({"  its peak memory", Figure(ours.peakKb / 1024.0, 1, "MiB"),
                  Figure(kvtmlMib, 1, "MiB, the file"), Ratio(ours.peakKb / 1024.0, kvtmlMib),
                  "at most 3x the file", ""});
  rows.push_back({"  import_kvtml.py's peak memory", Figure(script.peakKb / 1024.0, 1, "MiB"), "",
                  "", "", ""});
  fs::remove(kvtml);
}

}  // namespace

std::vector<GoalRow> ScaleRows(const ScaleSetup& setup) {
  std::vector<GoalRow> rows;
  std::fprintf(stderr, "measuring check...\n");
  CheckRows(setup, rows);
  fs::path sample = setup.work / "sample";
  fs::path large = setup.work / "large";
  CopySampleLists(setup.sampleFolder, sample);
  // All of these lists are French; only the folders for check mix the extensions.
  WriteLists(large, kLargeFolder, false);
  std::fprintf(stderr, "measuring start-up...\n");
  StartRows(setup, sample, large, rows);
  std::fprintf(stderr, "measuring the listing...\n");
  ListingRow(setup, sample, large, rows);
  fs::remove_all(large);
  fs::remove_all(sample);
  std::fprintf(stderr, "measuring the imports...\n");
  ImportRows(setup, rows);
  return rows;
}

void PrintGoalRows(const std::vector<GoalRow>& rows) {
  std::printf(
      "\nGoals (each figure beside its baseline from this run; timings: the median, the best "
      "runs noted):\n");
  std::printf("  %-50s %12s  %-28s %7s  %s\n", "measure", "now", "baseline", "ratio", "goal");
  for (const GoalRow& row : rows) {
    // The widths pad but never cut, so a longer text pushes the rest of its row to the right. The
    // brackets are printed only around a note that is not empty.
    std::printf("  %-50s %12s  %-28s %7s  %s%s%s%s\n", row.what.c_str(), row.now.c_str(),
                row.baseline.c_str(), row.ratio.c_str(), row.goal.c_str(),
                row.note.empty() ? "" : " (", row.note.c_str(), row.note.empty() ? "" : ")");
  }
}

}  // namespace vocamira::bench
