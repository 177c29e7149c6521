// vocamira export: a word list written for other programs.

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <string>

#include "commands/command_line.h"
#include "commands/commands.h"
#include "interchange/export_formats.h"
#include "interchange/list_lookup.h"
#include "interchange/list_names.h"
#include "interchange/list_records.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/outside_files.h"
#include "text/cp437.h"

namespace vocamira {
namespace {

// Turns one word list of the current folder into CSV, tab-separated or KVTML text and sends it to
// a file or to standard output. The record at the end hands Export to the shared opening; Export
// fills an ExportRequest from the options, and an Exporter finds the list, scans its pairs, builds
// the whole text in memory and only then writes. A missing or damaged list therefore ends the run
// before the output is touched. A step that fails prints its own message and returns an exit
// status, which Run passes up unchanged.
constexpr std::string_view kCommand = "export";

constexpr std::string_view kSynopsis = "LIST [-o FILE] [--format csv|tsv|kvtml] [-q]";

constexpr std::string_view kSummary =
    "write the word list LIST of the current folder as CSV,\n"
    "flash-card text (tsv) or KVTML to FILE or standard output\n";

constexpr std::string_view kHelp =
    "Writes the word list LIST of the current folder (food.frn; the extension\n"
    "may be left out when only one language has a list of that name) for other\n"
    "programs, in UTF-8:\n"
    "  csv    a spreadsheet table (RFC 4180) with the header row English,French\n"
    "  tsv    a flash-card text file: tab-separated, with #separator:tab,\n"
    "         #html:false and #columns: header lines\n"
    "  kvtml  a KVTML 2.0 vocabulary document for the desktop trainers\n"
    "\n"
    "  -o, --output FILE   write to FILE (default, or \"-\": standard output)\n"
    "      --format FORMAT csv, tsv or kvtml (default: from the extension of\n"
    "                      FILE, .csv, .tsv, .txt or .kvtml; else tsv)\n"
    "  -q, --quiet         (export tells nothing but what went wrong anyway)\n"
    "  -h, --help          show this help and exit\n"
    "\n"
    "Exit status: 0 the list was written, 2 a usage error, 3 the list is missing,\n"
    "unreadable or damaged, or the output could not be written.\n";

// Above every unsigned char value, so that the long-only --format cannot be taken for a short
// option's letter in ParseArguments.
constexpr int kFormatOption = 256;
// RunCommand copies the rows up to the null row and adds --help and --quiet itself. Giving
// --output the code 'o' lets it share a case with -o.
constexpr option kOptions[] = {{"output", required_argument, nullptr, 'o'},
                               {"format", required_argument, nullptr, kFormatOption},
                               {nullptr, 0, nullptr, 0}};

// A list file holds at most 200 pairs; one made elsewhere may hold more, and
// is still exported, but a file of many thousands is no word list at all.
constexpr int kMaxExportPairs = 10000;

// The command line as typed, before a file is looked at. An unset format leaves the choice to
// FormatFor.
struct ExportRequest {
  std::string list;
  std::string output = "-";
  std::optional<ExportFormat> format;
};

// The date written into a KVTML document: today, or the day of
// SOURCE_DATE_EPOCH (in UTC) when it is set, so that builds and tests can
// make the same bytes every time.
std::optional<std::string> DocumentDate(std::string& problem) {
  std::time_t when = std::time(nullptr);
  std::tm day{};
  const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
  // A variable that is set but empty counts as unset.
  if (epoch != nullptr && *epoch != '\0') {
    long long seconds = 0;
    std::string_view text = epoch;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text must be the number. from_chars stops at the first character that does not
    // fit, so "12x" leaves `end` short of the text's end, while " 12" and "+12" fail at once, as
    // does a number too large for long long.
    if (error != std::errc() || end != text.data() + text.size() || seconds < 0) {
      problem = "SOURCE_DATE_EPOCH is not a number of seconds: \"" + std::string(text) + "\"";
      return std::nullopt;
    }
    when = static_cast<std::time_t>(seconds);
    // UTC, so that the same value gives the same day in every time zone: 86400 is 1970-01-02
    // everywhere. Without the variable, the day is the user's local one.
    gmtime_r(&when, &day);
  } else {
    localtime_r(&when, &day);
  }
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &day);
  return std::string(text);
}

// Fills `request`; the usage problem otherwise.
std::optional<std::string> ParseArguments(const GivenArguments& given, ExportRequest& request) {
  // A repeated option replaces the earlier one: "-o a -o b" writes to b. An unknown format ends
  // the parsing even if a known one follows.
  for (const GivenOption& option : given.options) {
    switch (option.code) {
      case 'o':
        request.output = option.argument;
        break;
      case kFormatOption:
        request.format = ExportFormatByName(option.argument);
        if (!request.format) return "unknown format '" + option.argument + "': csv, tsv or kvtml";
        break;
    }
  }
  if (given.operands.empty())
    return std::string("no list given: name the list to export (food.frn, or food)");
  if (given.operands.size() > 1) return std::string("one list at a time");
  request.list = given.operands.front();
  return std::nullopt;
}

// --format wins over the extension of FILE, and that over the default: "-o food.csv" gives csv,
// "-o food.csv --format tsv" gives tsv, and an extension without a format of its own gives tsv.
ExportFormat FormatFor(const ExportRequest& request) {
  if (request.format) return *request.format;
  if (request.output != "-") {
    if (auto format = ExportFormatByExtension(request.output)) return *format;
  }
  return ExportFormat::Tsv;
}

class Exporter {
 public:
  explicit Exporter(const CommandStreams& streams) : streams_(streams) {}

  int Run(const ExportRequest& request) {
    std::string problem;
    auto list = ParseListArgument(request.list, problem);
    if (!list) return Usage(problem);
    // Refused by the extension alone, before the list is looked up, so "-o food.frn" is a usage
    // error whether or not that file exists.
    if (request.output != "-" && LanguageByExtension(ExtensionOfPath(request.output)) != nullptr)
      return Usage("-o " + request.output + " would write over a word list");
    std::string date;
    // Only KVTML carries a date, so a malformed SOURCE_DATE_EPOCH does not stop a csv or tsv
    // export.
    if (FormatFor(request) == ExportFormat::Kvtml) {
      auto today = DocumentDate(problem);
      if (!today) return Usage(problem);
      date = *today;
    }
    try {
      // Exactly one name must remain, because both the language and the pairs are taken from
      // names[0].
      std::vector<std::string> names = ListNamesFor(files_, *list);
      if (names.empty())
        return NotDone(request.list + ": no such list (with " + std::string(ListExtensions()) +
                       ")");
      if (names.size() > 1)
        return Usage(request.list +
                     " is a list in more than one language: name it with its "
                     "extension, e.g. " +
                     Cp437ToUtf8(names[0]));
      ExportedList exported{
          Cp437ToUtf8(list->stem), LanguageByExtension(SplitExtension(names[0]).extension), {}};
      if (int status = Read(names[0], exported.pairs); status != command_status::kDone)
        return status;
      return Write(request, ExportText(exported, FormatFor(request), date));
    } catch (const Failure& caught) {
      std::string shown = Cp437ToUtf8(list->stem + list->extension);
      // A bad file name is a mistake in the command line, hence the usage status; other failures
      // give status 3.
      if (caught.code == failure::kBadFileName)
        return Usage(shown + ": " + FailureText(caught.code));
      return NotDone(shown + ": " + FailureText(caught));
    }
  }

 private:
  int Read(const std::string& name, std::vector<WordPair>& pairs) {
    // The optional lets the reader be opened inside the try and used after it. Failures of the
    // later scan thus skip the LeadsNowhere test and go straight to the catch in Run.
    std::optional<FileReader> opened;
    try {
      opened.emplace(files_.OpenForReading(name));
    } catch (const Failure& caught) {
      if (!LeadsNowhere(files_, name, caught.code)) throw;
      return NotDone(Cp437ToUtf8(name) + ": " + std::string(kLeadsNowhere));
    }
    FileReader& file = *opened;
    bool tooMany = false;
    // The callback returns nothing and so cannot stop the scan: past the limit it sets the flag
    // and drops the pairs, which bounds the memory they take.
    ListScan scan = ScanList(file, [&](int number, const WordPair& pair) {
      if (number > kMaxExportPairs) {
        tooMany = true;
        return;
      }
      pairs.push_back(pair);
    });
    std::string shown = Cp437ToUtf8(name);
    // Damage is told before the limit, so a file with both is called damaged. The pairs already
    // collected go unused, since Run returns on this status.
    if (scan.damage != ListDamage::None)
      return NotDone(shown + ": damaged at offset " + std::to_string(scan.damageOffset) + ": " +
                     DamageText(scan.damage));
    if (tooMany)
      return NotDone(shown + ": holds more than " + std::to_string(kMaxExportPairs) +
                     " pairs, which no word list does");
    return command_status::kDone;
  }

  int Write(const ExportRequest& request, const std::string& text) {
    try {
      if (request.output == "-") {
        WriteToStream(streams_.out, "standard output", text);
      } else {
        WriteWholeFile(request.output, text);
      }
    } catch (const OutsideFileError& error) {
      return NotDone(error.what());
    }
    return command_status::kDone;
  }

  int Usage(const std::string& message) {
    return UsageError(streams_.err, kExportCommand, message);
  }

  int NotDone(const std::string& message) {
    CommandError(streams_.err, kCommand, message);
    return command_status::kNotDone;
  }

  // A reference: the streams must outlive the Exporter, which in Export lasts for a single
  // expression.
  const CommandStreams& streams_;
  FileSystem files_;
};

int Export(const GivenArguments& given, const CommandStreams& streams) {
  ExportRequest request;
  if (auto problem = ParseArguments(given, request))
    return UsageError(streams.err, kExportCommand, *problem);
  return Exporter(streams).Run(request);
}

}  // namespace

// constinit guarantees that the record is filled before any code runs, whatever the order in which
// source files are initialised. The colon in "o:" says that -o takes an argument.
constinit const CommandRecord kExportCommand{.name = kCommand,
                                             .synopsis = kSynopsis,
                                             .summary = kSummary,
                                             .help = kHelp,
                                             .shortOptions = "o:",
                                             .options = kOptions,
                                             .run = Export};

}  // namespace vocamira
