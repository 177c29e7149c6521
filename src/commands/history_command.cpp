// vocamira history [LIST...] [--words] [--format csv|json]
// vocamira history --missed|--due [LIST...] -o NAME.EXT [--force]

#include "commands/history_command.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "commands/command_line.h"
#include "history/due_pairs.h"
#include "history/exports.h"
#include "history/list_files.h"
#include "history/reading.h"
#include "history/recorder.h"
#include "history/report.h"
#include "interchange/languages.h"
#include "listformat/vocabulary_file.h"
#include "listformat/word_list.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/state_files.h"
#include "text/cp437.h"

namespace vocamira::history {
namespace {

// Reads what was recorded of the tests in the current folder and either prints it, as charts,
// tables, CSV or JSON, or makes a new word list of the pairs missed or due. The shared opening
// calls RunHistoryRequest, which has Parse fill a Request and check that its options fit together;
// HistoryCommand::Run then opens the store and goes on with or without it. Whether a list is
// written hangs on target_, set from -o before the store is opened. A named list without a history
// does not end the run: it is noted in status_, which becomes the exit status if nothing worse
// happens.
constexpr std::string_view kSynopsis =
    "[LIST...] [--words] [--format csv|json] [--missed|--due -o NAME.EXT [--force]] [-q]";

constexpr std::string_view kSummary =
    "show what the tests on the lists of the current folder came to: a\n"
    "calendar, the streaks, the pairs due and known, each list's tests; or\n"
    "the pairs; or write a list of the words missed most or due\n";

constexpr std::string_view kHelp =
    "Shows what the trainer recorded of the tests on the word lists LIST of the\n"
    "current folder (default: every list of this folder that has a history): the\n"
    "answers of each day of the last 12 weeks as a calendar, the current and the\n"
    "longest streak of days with answers, the answers today, the pairs due now, by\n"
    "the end of tomorrow and within 7 days, and the share of right answers to the\n"
    "pairs that were due over the last 30 days; then for each list its pairs new,\n"
    "learning and known (known: a stability of 21 days or more), its tests, and\n"
    "the last 10 tests and reviews as bars with how each asked.\n"
    "\n"
    "A pair is due in a direction when the due time that the memory model, FSRS-6\n"
    "(the Free Spaced Repetition Scheduler), gave it at its last answer there has\n"
    "come: a right answer is Good, a wrong one Again, and answers of one day count\n"
    "for little.\n"
    "\n"
    "      --words          the pairs instead, in each direction: how often each\n"
    "                       was asked and missed, its stability in days, the\n"
    "                       recall now, the due date and the last miss, the most\n"
    "                       missed first\n"
    "      --format FORMAT  csv or json: every fact of the tests for other\n"
    "                       programs, one row per test (per pair with --words,\n"
    "                       with the memory model's state), in UTF-8\n"
    "      --missed         write the list NAME.EXT of the pairs missed most\n"
    "                       (misses against askings, the recent ones first)\n"
    "      --due            write the list NAME.EXT of the pairs due in either\n"
    "                       direction that their lists still hold, the least\n"
    "                       likely to be recalled now first\n"
    "  -o, --output NAME.EXT  the list to write: a name of 1 to 8 characters and\n"
    "                       .frn, .grm, .ita or .spn; only the pairs of lists of\n"
    "                       that language go in, at most 200, and at least 4\n"
    "      --force          replace NAME.EXT when it exists\n"
    "  -q, --quiet          tell only what went wrong: not the list written, nor\n"
    "                       that the folder has no tests\n"
    "  -h, --help           show this help and exit\n"
    "\n"
    "'vocamira practice' tests you on the due pairs at once.\n"
    "\n"
    "The history is $XDG_STATE_HOME/vocamira/history.sqlite3\n"
    "(~/.local/state/vocamira/ when XDG_STATE_HOME is unset), or the file\n"
    "VOCAMIRA_HISTORY names.\n"
    "\n"
    "Exit status: 0 done, 1 a named list has no history, 2 a usage error, 3 the\n"
    "history could not be read or the list was not written.\n";

constexpr std::string_view kCommand = "history";

// The codes start above the unsigned char values, so none of them can equal a short option's
// letter such as 'o'.
enum OptionCode { kWords = 256, kFormat, kMissed, kDue, kForce };
constexpr option kOptions[] = {{"words", no_argument, nullptr, kWords},
                               {"format", required_argument, nullptr, kFormat},
                               {"missed", no_argument, nullptr, kMissed},
                               {"due", no_argument, nullptr, kDue},
                               {"output", required_argument, nullptr, 'o'},
                               {"force", no_argument, nullptr, kForce},
                               {nullptr, 0, nullptr, 0}};

// The most pairs a list holds, and the fewest a test takes.
constexpr std::size_t kMostPairs = kListCapacity;
constexpr std::size_t kFewestPairs = kFewestTestPairs;

// Charts and Words print to the output stream; Missed and Due write a list file and need -o.
enum class Show { Charts, Words, Missed, Due };
enum class Format { Text, Csv, Json };

struct Request {
  Show show = Show::Charts;
  Format format = Format::Text;
  // Lets Parse refuse --format beside --missed or --due, once all the options have been read.
  bool formatGiven = false;
  std::optional<std::string> output;
  bool force = false;
  bool quiet = false;
  std::vector<std::string> lists;
};

void Say(std::FILE* err, const std::string& message) {
  CommandError(err, kCommand, message);
}

// Changes only A to Z, whatever the locale, and leaves other bytes as they are.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// A problem with the command line, or nothing.
std::optional<std::string> Parse(const GivenArguments& given, Request& request) {
  // Set by the first of --words, --missed and --due. A second one is refused even if it is the
  // same: "--due --due" is an error too.
  bool chosen = false;
  auto choose = [&](Show show) -> std::optional<std::string> {
    if (chosen) return std::string("--words, --missed and --due go one at a time");
    chosen = true;
    request.show = show;
    return std::nullopt;
  };
  for (const GivenOption& option : given.options) {
    std::optional<std::string> problem;
    switch (option.code) {
      case kWords:
        problem = choose(Show::Words);
        break;
      case kMissed:
        problem = choose(Show::Missed);
        break;
      case kDue:
        problem = choose(Show::Due);
        break;
      // Unlike the choice of what to show, --format may be repeated, and the last one counts.
      case kFormat: {
        const std::string& format = option.argument;
        if (format == "csv") {
          request.format = Format::Csv;
        } else if (format == "json") {
          request.format = Format::Json;
        } else {
          return "--format " + format + ": the formats are csv and json";
        }
        request.formatGiven = true;
        break;
      }
      case 'o':
        request.output = option.argument;
        break;
      case kForce:
        request.force = true;
        break;
      default:
        break;
    }
    if (problem) return problem;
  }
  request.lists = given.operands;
  request.quiet = given.quiet;
  // An empty operand, such as a quoted shell variable that is unset, gets a message of its own
  // instead of being looked up as a list.
  if (std::find(request.lists.begin(), request.lists.end(), "") != request.lists.end())
    return std::string("\"\" is no list name: name a list as food.frn, or food for every language");
  // These checks wait for the end of the loop because options may come in any order. Once they
  // pass, `output` is set exactly when Missed or Due is shown; Run and RunOn rely on this when
  // they let target_ alone decide between writing a list and printing.
  bool writes = request.show == Show::Missed || request.show == Show::Due;
  if (writes && !request.output)
    return std::string(request.show == Show::Missed ? "--missed" : "--due") +
           " writes a list: name it with -o NAME.EXT";
  if (!writes && request.output) return std::string("-o goes with --missed or --due");
  if (!writes && request.force) return std::string("--force goes with --missed or --due");
  if (writes && request.formatGiven)
    return std::string("--format goes with the charts and --words, not with a list");
  return std::nullopt;
}

// The list -o names: its name in code page 437 and its language.
struct Target {
  std::string name;
  // Not null in a Target that ParseTarget returns, so WriteList uses it without a check.
  const ListLanguage* language = nullptr;
};

// Takes the name as typed, in UTF-8, and returns nothing if it cannot name a list of the current
// folder; Run makes one usage error of all the causes.
std::optional<Target> ParseTarget(const std::string& output) {
  std::string name = Utf8ToCp437(output);
  std::size_t dot = name.rfind('.');
  // `dot` is also the length of the name before the extension, counted after the conversion
  // because code page 437 has one byte per character: "food.frn" gives 4 and passes, ".frn" gives
  // 0 and "vocabulary.frn" gives 10, and both fail. Converting back must give the typed text
  // again, which refuses characters that the code page lacks instead of writing a list under
  // another name. A slash would lead out of the current folder.
  if (output.find('/') != std::string::npos || dot == std::string::npos || dot == 0 || dot > 8 ||
      !FileSystem::IsUsableName(name) || Cp437ToUtf8(name) != output)
    return std::nullopt;
  const ListLanguage* language = LanguageByExtension(name.substr(dot));
  if (language == nullptr) return std::nullopt;
  return Target{name, language};
}

// Follows the precedence of the locale variables: the first one that is not empty decides, even
// against a later one. With LC_ALL=C and LANG=en_US.UTF-8 the answer is false. Both spellings,
// "UTF-8" and "utf8", are in use.
bool IsUtf8Locale() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    std::string lowered = Lower(value);
    return lowered.find("utf-8") != std::string::npos || lowered.find("utf8") != std::string::npos;
  }
  return false;
}

// A NO_COLOR that is set but empty does not count. Otherwise colour depends on the stream being a
// terminal, so output sent to a file or a pipe has none.
bool WantsColor(std::FILE* out) {
  const char* noColor = std::getenv("NO_COLOR");
  if (noColor != nullptr && *noColor != '\0') return false;
  return isatty(fileno(out)) == 1;
}

// Only a count of 1 goes without the "s": "0 pairs", "1 pair", "4 pairs".
std::string Plural(std::size_t count, const char* word) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

class HistoryCommand {
 public:
  HistoryCommand(const Request& request, std::FILE* out, std::FILE* err)
      : request_(request), out_(out), err_(err), now_(std::time(nullptr)) {}

  // The name given with -o is checked first, so a bad one is a usage error even where no history
  // exists.
  int Run() {
    if (request_.output) {
      target_ = ParseTarget(*request_.output);
      if (!target_)
        return UsageError(err_, kHistoryCommand,
                          "-o " + *request_.output +
                              ": a list is named by 1 to 8 letters, digits or signs and .frn, "
                              ".grm, .ita or .spn, in the current folder");
    }
    std::optional<HistoryPlace> place = HistoryPlaceFromEnvironment();
    if (!place) {
      Say(err_, "no history is kept (VOCAMIRA_HISTORY is set and empty, or there is no HOME)");
      return history_status::kNotDone;
    }
    folder_ = CurrentFolder();
    if (folder_.empty()) {
      Say(err_, "the current folder is gone");
      return history_status::kNotDone;
    }
    try {
      // The inner try turns one fault, a store that is missing, into an empty optional, since a
      // folder without tests is no error. Other faults are thrown again to the outer catch, which
      // also covers what RunOn reads later; `store` stays outside the inner try so that it lives
      // through RunOn.
      std::optional<Store> store;
      try {
        store.emplace(place->path, Store::Mode::Read);
      } catch (const StoreError& error) {
        if (error.fault() != StoreFault::Missing) throw;
      }
      return store ? RunOn(*store) : RunWithoutHistory();
    } catch (const StoreError& error) {
      Say(err_, "the history " + place->path + " cannot be read: " + error.what());
      return history_status::kNotDone;
    }
  }

 private:
  // No store yet: no list has a history.
  int RunWithoutHistory() {
    // Called for its messages and its effect on status_: lists named on the command line must be
    // answered for even when there is nothing to choose from.
    ChooseLists({});
    // With no pairs, WriteList ends at its message about too few pairs and returns the failure
    // status, so no file is made.
    if (target_) return WriteList(*target_, {});
    if (request_.lists.empty() && !request_.quiet) Say(err_, "no tests recorded in this folder");
    return status_;
  }

  int RunOn(Store& store) {
    std::vector<ListHistory> lists = ChooseLists(ReadLists(store, folder_));
    if (target_) {
      // A failed write outweighs a list name that was not found. After a successful one status_ is
      // returned, so the wrong name still shows in the exit status.
      int written = WriteList(*target_, ReadPairs(store, lists));
      return written != history_status::kDone ? written : status_;
    }
    if (lists.empty()) {
      // Told only when no list was named, because ChooseLists has already printed a message for
      // each name it could not find.
      if (request_.lists.empty() && !request_.quiet) Say(err_, "no tests recorded in this folder");
      return status_;
    }
    std::fputs(Report(store, lists).c_str(), out_);
    // fputs may leave the text in the stream's buffer, so a full disk can first show at the flush;
    // ferror catches a write that failed before it.
    if (std::fflush(out_) != 0 || std::ferror(out_)) {
      Say(err_, "standard output could not be written");
      return history_status::kNotDone;
    }
    return status_;
  }

  // Every list of the folder that has a history, or the ones named (NAME.EXT,
  // or NAME for every language), in the order of their names.
  std::vector<ListHistory> ChooseLists(const std::vector<ListHistory>& all) {
    if (request_.lists.empty()) return all;
    std::vector<std::string> unknown;
    std::vector<ListHistory> chosen = NamedLists(all, request_.lists, unknown);
    for (const std::string& named : unknown) {
      Say(err_, named + ": no tests of such a list recorded in this folder");
      // The lists that were found are still shown or used; only the exit status remembers this
      // one.
      status_ = history_status::kWithFindings;
    }
    return chosen;
  }

  // Reached only for Charts and Words. CSV and JSON return inside the switch, and Text leaves it
  // for the code below, where the locale and the terminal matter.
  std::string Report(Store& store, const std::vector<ListHistory>& lists) {
    bool words = request_.show == Show::Words;
    switch (request_.format) {
      case Format::Csv:
        return words ? PairsCsv(ReadPairs(store, lists), now_) : TestsCsv(ReadTests(store, lists));
      case Format::Json:
        return words ? PairsJson(ReadPairs(store, lists), now_)
                     : TestsJson(ReadTests(store, lists));
      case Format::Text:
        break;
    }
    if (words) return WordsTables(lists, ReadPairs(store, lists), now_);
    return Chart(store, lists, {.blocks = IsUtf8Locale(), .color = WantsColor(out_)});
  }

  // The overview of the lists shown, then each list.
  std::string Chart(Store& store, const std::vector<ListHistory>& lists, ReportStyle style) {
    ListFiles files(files_);
    std::vector<PairHistory> pairs = ReadPairs(store, lists);
    // The lists are passed on only if some were named. Otherwise the null pointer leaves the days
    // to be chosen by folder_ alone.
    std::map<std::int64_t, DayTally> days =
        ReadDays(store, folder_, request_.lists.empty() ? nullptr : &lists);
    // The overview gets only the pairs that StillListed keeps, while the charts below are given
    // every recorded pair of their list together with what its file holds.
    std::string text = OverviewText(days, files.StillListed(pairs), now_, style);
    for (const ListHistory& list : lists) {
      ListChart chart{.list = list,
                      .file = files.PairsOf(list.name),
                      .pairs = {},
                      .recent = ReadRecentTests(store, list, kRecentTests)};
      // `pairs` mixes the pairs of all the lists shown. The name is enough to sort them out, since
      // all the lists belong to one folder.
      for (const PairHistory& pair : pairs) {
        if (pair.list == list.name) chart.pairs.push_back(pair);
      }
      text += "\n" + ListChartText(chart, style);
    }
    return text;
  }

  // Filters and ranks the pairs, then builds the file's bytes, and writes last, so a refusal on
  // the way leaves a file of that name as it was.
  int WriteList(const Target& target, const std::vector<PairHistory>& all) {
    // Only the pairs of the list's language, each once.
    std::vector<PairHistory> pairs;
    for (const PairHistory& pair : all) {
      if (pair.language == target.language->name) pairs.push_back(pair);
    }
    bool missed = request_.show == Show::Missed;
    // Only --due looks at the list files: --missed may also bring back pairs that have since been
    // taken out of their lists.
    if (missed) {
      std::vector<PairHistory> once;
      std::set<std::pair<std::string, std::string>> seen;
      for (const PairHistory& pair : pairs) {
        // insert tells whether the two words are new to the set, so the first record of a pair
        // stays and later ones are dropped: "bread" and "pain" recorded in two French lists go in
        // once.
        if (seen.insert({pair.english, pair.foreign}).second) once.push_back(pair);
      }
      pairs = MostMissed(once, kMostPairs);
    } else {
      ListFiles files(files_);
      pairs = ChooseDue(files.StillListed(pairs), now_, kMostPairs).pairs;
    }
    std::string shown = Cp437ToUtf8(target.name);
    // Counted after the filtering, so the message gives the number of pairs that the new list
    // would hold, not the number recorded.
    if (pairs.size() < kFewestPairs) {
      Say(err_, std::string(missed ? "only " + Plural(pairs.size(), "pair") +
                                         (pairs.size() == 1 ? " was" : " were") + " missed"
                                   : "only " + Plural(pairs.size(), "pair") +
                                         (pairs.size() == 1 ? " is" : " are") + " due") +
                    " in " + std::string(target.language->name) +
                    "; the trainer tests a list of at least 4; " + shown + " not written");
      return history_status::kNotDone;
    }
    // The history gives its words in UTF-8 and a list file holds code page 437, so both are
    // converted back. The bytes are gathered first and handed to ReplaceFile in one piece.
    std::string bytes;
    for (const PairHistory& pair : pairs)
      bytes += vocamira::PairRecord(Utf8ToCp437(pair.english), Utf8ToCp437(pair.foreign));
    // The try takes in Exists as well, so a Failure thrown while looking for the file is reported
    // like one thrown while writing it.
    try {
      if (!request_.force && files_.Exists(target.name)) {
        Say(err_, shown + " exists; nothing written (--force replaces it)");
        return history_status::kNotDone;
      }
      files_.ReplaceFile(target.name, bytes);
    } catch (const Failure& caught) {
      Say(err_, shown + ": " + WriteFailureText(caught) + "; nothing written");
      return history_status::kNotDone;
    }
    if (!request_.quiet) {
      std::fprintf(out_, "wrote %s (%s)\n", shown.c_str(), Plural(pairs.size(), "pair").c_str());
      std::fflush(out_);
    }
    return history_status::kDone;
  }

  // The system's own error is looked at before the code, because EFBIG has a cause the user can
  // act on. A code that is not in the table is shown as its number.
  static std::string WriteFailureText(const Failure& failure) {
    if (failure.error == EFBIG) return "the list would pass the file-size limit (ulimit -f)";
    int code = failure.code;
    struct Text {
      int code;
      const char* text;
    };
    static constexpr Text kTexts[] = {
        {failure::kDiskFull, "the disk is full"},
        {failure::kPermissionDenied, "it may not be written, or the disk is read-only"},
        {failure::kBadFileName, "that name cannot be written to (not a plain file)"},
        {failure::kPathNotFound, "the current folder is gone"},
        {failure::kDiskNotReady, "the disk could not be written (an I/O error)"},
    };
    for (const Text& text : kTexts) {
      if (text.code == code) return text.text;
    }
    return "it could not be written (failure " + std::to_string(code) + ")";
  }

  // A reference: RunHistoryRequest keeps the Request alive until Run has returned.
  const Request& request_;
  std::FILE* out_;
  std::FILE* err_;
  // Read once, in the constructor, so that all the due dates and recall values of a run are
  // measured from the same moment.
  std::int64_t now_;
  std::optional<Target> target_;
  std::string folder_;
  FileSystem files_;
  // Only ChooseLists changes this. An error that ends the run returns its own status instead.
  int status_ = history_status::kDone;
};

int RunHistoryRequest(const GivenArguments& given, const CommandStreams& streams) {
  Request request;
  if (auto problem = Parse(given, request))
    return UsageError(streams.err, kHistoryCommand, *problem);
  return HistoryCommand(request, streams.out, streams.err).Run();
}

}  // namespace

constinit const CommandRecord kHistoryCommand{.name = kCommand,
                                              .synopsis = kSynopsis,
                                              .summary = kSummary,
                                              .help = kHelp,
                                              .shortOptions = "o:",
                                              .options = kOptions,
                                              .run = RunHistoryRequest};

// Runs the command through the same opening as the program does, but on streams of the caller's
// choice. The input stream only completes the record: nothing in this command reads it.
int RunHistory(int argc, char** argv, std::FILE* out, std::FILE* err) {
  return RunCommand(kHistoryCommand, argc, argv, CommandStreams{stdin, out, err});
}

}  // namespace vocamira::history
