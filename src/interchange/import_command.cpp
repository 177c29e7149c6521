// vocamira import: word lists made from other programs' files.

#include <string>
#include <vector>

#include "interchange/command_line.h"
#include "interchange/commands.h"
#include "interchange/import_pairs.h"
#include "interchange/import_source.h"
#include "interchange/languages.h"
#include "interchange/list_lookup.h"
#include "interchange/list_names.h"
#include "interchange/text_conversion.h"
#include "listformat/vocabulary_file.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/outside_files.h"
#include "text/cp437.h"

namespace vocamira {
namespace {

constexpr std::string_view kCommand = "import";

constexpr std::string_view kSynopsis =
    "FILE [-o NAME.EXT] [--language LANGUAGE] [--swap] [--force]";

constexpr std::string_view kSummary =
    "make word lists in the current directory from FILE ('-': standard\n"
    "input): CSV, tab-separated or flash-card text, KVTML 1 or 2;\n"
    "LANGUAGE is french, german, italian or spanish\n";

constexpr std::string_view kHelp =
    "Makes a word list of the current folder from FILE (\"-\": standard input):\n"
    "a CSV table, a flash-card text export (tab-separated, with # header lines)\n"
    "or a KVTML 1 or 2 vocabulary document, found from the content. Texts are\n"
    "made into what a list holds: accented letters kept, other characters\n"
    "written plainly (\"oe\" for the ligature, straight quotes, \"-\" for dashes);\n"
    "a comma becomes \";\", line ends and tabs blanks. Each change, and each pair\n"
    "left out, is told on standard error with its line.\n"
    "\n"
    "  -o, --output NAME.EXT    the list to write (default: the name of FILE,\n"
    "                           made usable, and the language's extension)\n"
    "      --language LANGUAGE  french, german, italian or spanish (default:\n"
    "                           the extension of -o, else what FILE says)\n"
    "      --swap               the foreign texts come first in FILE\n"
    "      --force              replace lists that exist\n"
    "  -h, --help               show this help and exit\n"
    "\n"
    "More than 200 pairs make several lists, NAME1, NAME2, ..., 200 pairs each\n"
    "and the last one the rest. Nothing is written if any of them exists,\n"
    "unless --force is given.\n"
    "\n"
    "Exit status: 0 every pair imported as it was, 1 pairs changed or left out,\n"
    "2 a usage error, 3 nothing written.\n";

enum LongOnly { kLanguage = 256, kSwap, kForce };
constexpr option kOptions[] = {{"output", required_argument, nullptr, 'o'},
                               {"language", required_argument, nullptr, kLanguage},
                               {"swap", no_argument, nullptr, kSwap},
                               {"force", no_argument, nullptr, kForce},
                               {nullptr, 0, nullptr, 0}};

// No vocabulary file comes near this; a larger input is refused unread.
constexpr std::size_t kMaxInputBytes = std::size_t{64} * 1024 * 1024;

constexpr std::string_view kStandardInput = "-";

struct ImportRequest {
  std::string input;
  std::optional<std::string> output;
  const ListLanguage* language = nullptr;
  bool swap = false;
  bool force = false;
};

// Fills `request`; the usage problem otherwise.
std::optional<std::string> ParseArguments(const GivenArguments& given, ImportRequest& request) {
  for (const GivenOption& option : given.options) {
    switch (option.code) {
      case 'o':
        request.output = option.argument;
        break;
      case kLanguage:
        request.language = LanguageByOption(option.argument);
        if (request.language == nullptr)
          return "unknown language '" + option.argument + "': " + std::string(LanguageOptions());
        break;
      case kSwap:
        request.swap = true;
        break;
      case kForce:
        request.force = true;
        break;
    }
  }
  if (given.operands.size() != 1)
    return std::string(given.operands.empty() ? "no file named" : "one file at a time");
  request.input = given.operands.front();
  return std::nullopt;
}

// The stem and extension of the lists to write, as far as the command line
// tells them.
struct Target {
  std::string stem;                        // code page 437
  std::string extension;                   // empty: the language's
  const ListLanguage* language = nullptr;  // from -o or --language
};

std::optional<std::string> ParseTarget(const ImportRequest& request, Target& target) {
  target.language = request.language;
  if (!request.output) {
    if (request.input == kStandardInput)
      return std::string("standard input has no name to give the list: name it with -o NAME.EXT");
    target.stem = UsableStem(request.input);
    if (target.stem.empty())
      return "no list name can be made from \"" + request.input + "\": name it with -o NAME.EXT";
    return std::nullopt;
  }
  const std::string& output = *request.output;
  std::string problem = "-o " + output + ": a list is named by 1 to " +
                        std::to_string(kMaxNameLength) + " letters, digits or signs and " +
                        std::string(ListExtensions()) + ", in the current folder";
  auto name = NameToCp437(output);
  if (!name || output.find('/') != std::string::npos) return problem;
  SplitName parts = SplitExtension(*name);
  if (!IsUsableListName(parts.stem)) return problem;
  target.stem = parts.stem;
  if (!parts.extension.empty()) {
    const ListLanguage* language = LanguageByExtension(parts.extension);
    if (language == nullptr) return problem;
    if (request.language != nullptr && request.language != language)
      return "-o " + output + " is a " + std::string(language->name) + " list, but --language " +
             "says " + std::string(request.language->name);
    target.extension = parts.extension;
    target.language = language;
  }
  return std::nullopt;
}

class Importer {
 public:
  Importer(const ImportRequest& request, const CommandStreams& streams)
      : request_(request),
        streams_(streams),
        shownInput_(request.input == kStandardInput ? "(standard input)" : request.input) {}

  int Run(Target target) {
    std::optional<SourceTable> table = ReadTable();
    if (!table) return command_status::kNotDone;
    ImportSides sides = ChooseSides(*table, target.language, request_.swap);
    if (sides.language == nullptr)
      return Usage(shownInput_ + " does not say the language of its texts: name it with " +
                   "--language " + std::string(LanguageOptions()) + " or -o NAME.EXT");
    if (target.extension.empty()) target.extension = sides.language->extension;

    ImportedPairs imported = ImportPairs(*table, sides);
    for (const ImportNote& note : imported.notes)
      std::fprintf(streams_.err, "%s:%d: %s\n", shownInput_.c_str(), note.line,
                   note.message.c_str());
    if (imported.pairs.empty()) {
      std::fprintf(streams_.err, "%s: no pairs to import; nothing written\n", shownInput_.c_str());
      return command_status::kNotDone;
    }
    if (!WriteLists(target, imported.pairs)) return command_status::kNotDone;
    return imported.notes.empty() ? command_status::kDone : command_status::kWithFindings;
  }

 private:
  std::optional<SourceTable> ReadTable() {
    try {
      std::string bytes = request_.input == kStandardInput
                              ? ReadWholeStream(streams_.in, shownInput_, kMaxInputBytes)
                              : ReadWholeFile(request_.input, kMaxInputBytes);
      return ReadImportSource(bytes);
    } catch (const OutsideFileError& error) {
      Error(error.what());
    } catch (const FormatError& error) {
      if (error.line > 0) {
        std::fprintf(streams_.err, "%s:%d: %s; nothing written\n", shownInput_.c_str(), error.line,
                     error.what());
      } else {
        std::fprintf(streams_.err, "%s: %s; nothing written\n", shownInput_.c_str(), error.what());
      }
    }
    return std::nullopt;
  }

  // Every list or none: existing lists stop it unless --force, and lists
  // made before a failed write are taken back.
  bool WriteLists(const Target& target, const std::vector<WordPair>& pairs) {
    std::vector<std::size_t> sizes = ListSizes(pairs.size());
    std::vector<std::string> names = ListNames(target.stem, target.extension, sizes.size());
    std::vector<std::string> made;
    std::vector<std::string> replaced;
    std::string current = names.front();
    try {
      if (!request_.force && AnyExists(names)) return false;
      std::size_t next = 0;
      for (std::size_t i = 0; i < names.size(); ++i) {
        current = names[i];
        std::string bytes;
        for (std::size_t end = next + sizes[i]; next < end; ++next)
          bytes += PairRecord(pairs[next].english, pairs[next].foreign);
        bool existed = files_.Exists(current);
        files_.ReplaceFile(current, bytes);
        (existed ? replaced : made).push_back(current);
      }
    } catch (const Failure& caught) {
      Error(Cp437ToUtf8(current) + ": " + FailureText(caught.code) + "; " +
            TakeBack(made, replaced));
      return false;
    }
    for (std::size_t i = 0; i < names.size(); ++i)
      std::fprintf(streams_.out, "wrote %s (%zu %s)\n", Cp437ToUtf8(names[i]).c_str(), sizes[i],
                   sizes[i] == 1 ? "pair" : "pairs");
    std::fflush(streams_.out);
    return true;
  }

  bool AnyExists(const std::vector<std::string>& names) {
    bool any = false;
    for (const std::string& name : names) {
      if (!files_.Exists(name)) continue;
      Error(Cp437ToUtf8(name) + " exists; nothing written (--force replaces it)");
      any = true;
    }
    return any;
  }

  // Removes the lists this import made, and says what stays: a list replaced
  // under --force cannot be given back its old pairs.
  std::string TakeBack(const std::vector<std::string>& made,
                       const std::vector<std::string>& replaced) {
    std::vector<std::string> kept = replaced;
    for (const std::string& name : made) {
      try {
        files_.RemoveFile(name);
      } catch (const Failure&) {
        kept.push_back(name);
      }
    }
    if (kept.empty()) return "nothing written";
    std::string names;
    for (const std::string& name : kept) names += (names.empty() ? "" : ", ") + Cp437ToUtf8(name);
    return "only " + names + (kept.size() == 1 ? " was" : " were") + " written";
  }

  int Usage(const std::string& message) {
    UsageError(streams_.err, kCommand, message);
    return command_status::kUsage;
  }

  void Error(const std::string& message) { CommandError(streams_.err, kCommand, message); }

  const ImportRequest& request_;
  const CommandStreams& streams_;
  std::string shownInput_;
  FileSystem files_;
};

int Import(const GivenArguments& given, const CommandStreams& streams) {
  ImportRequest request;
  if (auto problem = ParseArguments(given, request))
    return UsageError(streams.err, kCommand, *problem);
  Target target;
  if (auto problem = ParseTarget(request, target))
    return UsageError(streams.err, kCommand, *problem);
  return Importer(request, streams).Run(target);
}

}  // namespace

constinit const CommandRecord kImportCommand{.name = kCommand,
                                             .synopsis = kSynopsis,
                                             .summary = kSummary,
                                             .help = kHelp,
                                             .shortOptions = "o:",
                                             .options = kOptions,
                                             .run = Import};

}  // namespace vocamira
