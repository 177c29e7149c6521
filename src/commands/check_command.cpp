// vocamira check: whether the trainer can use the lists.

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "commands/command_line.h"
#include "commands/commands.h"
#include "interchange/languages.h"
#include "interchange/list_lookup.h"
#include "interchange/list_names.h"
#include "interchange/list_records.h"
#include "listformat/word_list.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "text/cp437.h"

namespace vocamira {
namespace {

constexpr std::string_view kCommand = "check";

constexpr std::string_view kSynopsis = "[LIST...] [-q]";

constexpr std::string_view kSummary =
    "tell for each list (every list of the current folder when none\n"
    "is named) whether the trainer can use it, and what to look at\n";

constexpr std::string_view kHelp =
    "Tells for each word list (default: every list of the four languages in the\n"
    "current folder) whether the program can use it: the pairs it holds, or why\n"
    "it is damaged and where (the offset of the byte, from 0). A list of more\n"
    "than 200 pairs cannot be tested or looked at, one of fewer than 4 cannot be\n"
    "tested. Notes tell of fewer than 4 different answers in a direction (no\n"
    "multiple choice that way), of texts longer than 32 characters (clipped on\n"
    "the screens), of empty sides and of pairs that are there twice. These\n"
    "results go to standard output; a list named that is not there is told on\n"
    "standard error.\n"
    "\n"
    "  -q, --quiet  only the lists the program cannot use, and what went\n"
    "               wrong\n"
    "  -h, --help   show this help and exit\n"
    "\n"
    "Exit status: 0 every list can be tested, 1 a list is damaged, cannot be\n"
    "read, is not there, or has more than 200 or fewer than 4 pairs, 2 a usage\n"
    "error.\n";

// The fewest different answers that multiple choice needs.
constexpr std::size_t kChoices = 4;
// Texts the editor takes; longer ones are clipped on the screens.
constexpr std::size_t kLongestTypedText = 32;
// The pairs looked at for duplicates; a file with more is no word list, and
// keeping them all would only fill memory.
constexpr int kPairsComparedForDuplicates = 10000;

std::string Plural(int count, std::string_view word) {
  return std::to_string(count) + " " + std::string(word) + (count == 1 ? "" : "s");
}

// What the notes need of the pairs, gathered as they are read.
class PairNotes {
 public:
  explicit PairNotes(const ListLanguage& language) : language_(language) {}

  void Add(int number, const WordPair& pair) {
    const std::array<std::pair<std::string_view, const std::string*>, 2> sides = {
        {{kEnglishName, &pair.english}, {language_.name, &pair.foreign}}};
    for (const auto& [name, text] : sides) {
      std::string prefix = "pair " + std::to_string(number) + ": the " + std::string(name);
      if (text->empty()) notes_.push_back(prefix + " side is empty");
      if (text->size() > kLongestTypedText)
        notes_.push_back(prefix + " text is longer than " + std::to_string(kLongestTypedText) +
                         " characters (clipped on the screens)");
    }
    if (englishAnswers_.size() < kChoices) englishAnswers_.insert(pair.english);
    if (foreignAnswers_.size() < kChoices) foreignAnswers_.insert(pair.foreign);
    if (number > kPairsComparedForDuplicates) return;
    auto [first, added] = seen_.emplace(pair.english + '\0' + pair.foreign, number);
    if (!added)
      notes_.push_back("pair " + std::to_string(number) + " is the same as pair " +
                       std::to_string(first->second));
  }

  // The notes, the multiple-choice ones first, for a list that can be tested.
  std::vector<std::string> Notes(bool testable) const {
    std::vector<std::string> notes;
    std::string language(language_.name);
    std::string english(kEnglishName);
    if (testable) {
      if (foreignAnswers_.size() < kChoices)
        notes.push_back("fewer than 4 different " + language +
                        " texts: no multiple choice from English to " + language);
      if (englishAnswers_.size() < kChoices)
        notes.push_back("fewer than 4 different English texts: no multiple choice from " +
                        language + " to English");
    }
    notes.insert(notes.end(), notes_.begin(), notes_.end());
    return notes;
  }

 private:
  const ListLanguage& language_;
  std::set<std::string> englishAnswers_;
  std::set<std::string> foreignAnswers_;
  std::unordered_map<std::string, int> seen_;
  std::vector<std::string> notes_;
};

class Checker {
 public:
  Checker(const CommandStreams& streams, bool quiet) : streams_(streams), quiet_(quiet) {}

  // False when the program cannot use the list.
  bool Check(const std::string& name) {
    std::string shown = Cp437ToUtf8(name);
    const ListLanguage* language = LanguageByExtension(SplitExtension(name).extension);
    PairNotes notes(*language);
    ListScan scan;
    try {
      FileReader file = files_.OpenForReading(name);
      scan =
          ScanList(file, [&notes](int number, const WordPair& pair) { notes.Add(number, pair); });
    } catch (const Failure& caught) {
      if (LeadsNowhere(files_, name, caught.code)) {
        Say(shown, "cannot be read: it is " + std::string(kLeadsNowhere));
      } else if (caught.code == failure::kFileNotFound) {
        NoSuchList(shown);
      } else {
        Say(shown, "cannot be read: " + ReadFailureText(name, caught.code));
      }
      return false;
    }
    if (scan.damage != ListDamage::None) {
      Say(shown, "damaged at offset " + std::to_string(scan.damageOffset) + ": " +
                     DamageText(scan.damage));
      return false;
    }
    std::string pairs = Plural(scan.pairs, "pair");
    bool usable = scan.pairs >= kFewestTestPairs && scan.pairs <= kListCapacity;
    if (scan.pairs > kListCapacity) {
      pairs += ": more than " + std::to_string(kListCapacity) +
               " pairs, so it cannot be tested or looked at";
    } else if (scan.pairs < kFewestTestPairs) {
      pairs +=
          ": fewer than " + std::to_string(kFewestTestPairs) + " pairs, so it cannot be tested";
    }
    // -q: a script wants only the lists it must do something about.
    if (quiet_ && usable) return usable;
    Say(shown, pairs);
    if (quiet_) return usable;
    for (const std::string& note : notes.Notes(usable)) Say(shown, "note: " + note);
    return usable;
  }

  // Every list of the four languages in the current folder, sorted as the
  // listings sort them.
  std::vector<std::string> AllLists() {
    // Each name folded once, not at each comparison.
    std::vector<std::pair<std::string, std::string>> keyed;
    for (const ListLanguage& language : ListLanguages()) {
      for (DirectoryEntry& entry : files_.ListDirectory(language.extension).entries) {
        if (!entry.isDirectory) keyed.emplace_back(FoldCase(entry.name), std::move(entry.name));
      }
    }
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    names.reserve(keyed.size());
    for (auto& [folded, name] : keyed) names.push_back(std::move(name));
    return names;
  }

  std::vector<std::string> ListsFor(const ListArgument& list) { return ListNamesFor(files_, list); }

  // A list named on the command line that is not there: a fault of the
  // argument, so on standard error, apart from the results.
  void NoSuchList(const std::string& shown) {
    CommandError(streams_.err, kCommand, shown + ": no such list");
  }

  void Say(const std::string& shown, const std::string& message) {
    WriteLine(streams_.out, shown + ": " + message);
  }

 private:
  static std::string ReadFailureText(const std::string& name, int code) {
    if (code == failure::kBadFileName && SplitExtension(name).stem.size() > kMaxNameLength)
      return "the program cannot open a list whose name is longer than " +
             std::to_string(kMaxNameLength) + " characters";
    // The code also stands for a write refused; here nothing was written.
    if (code == failure::kPermissionDenied) return "the program may not read it";
    return FailureText(code);
  }

  const CommandStreams& streams_;
  bool quiet_;
  FileSystem files_;
};

// The lists named on the command line; none: every list of the folder.
struct CheckRequest {
  std::vector<ListArgument> lists;
  std::vector<std::string> typed;  // each as given, for the messages
  bool quiet = false;
};

std::optional<std::string> ParseArguments(const GivenArguments& given, CheckRequest& request) {
  request.quiet = given.quiet;
  for (const std::string& operand : given.operands) {
    std::string problem;
    auto list = ParseListArgument(operand, problem);
    if (!list) return problem;
    request.lists.push_back(*list);
    request.typed.push_back(operand);
  }
  return std::nullopt;
}

// Checks every list of the request; true when the program can use them all.
bool CheckLists(const CheckRequest& request, const CommandStreams& streams) {
  Checker checker(streams, request.quiet);
  bool allUsable = true;
  try {
    if (request.lists.empty()) {
      std::vector<std::string> names = checker.AllLists();
      if (names.empty() && !request.quiet)
        CommandError(streams.err, kCommand, "no word lists in this folder");
      for (const std::string& name : names) allUsable = checker.Check(name) && allUsable;
    }
    for (std::size_t i = 0; i < request.lists.size(); ++i) {
      std::vector<std::string> names = checker.ListsFor(request.lists[i]);
      if (names.empty()) {
        checker.NoSuchList(request.typed[i]);
        allUsable = false;
      }
      for (const std::string& name : names) allUsable = checker.Check(name) && allUsable;
    }
  } catch (const Failure& caught) {
    CommandError(streams.err, kCommand, "the current folder: " + FailureText(caught.code));
    allUsable = false;
  }
  std::fflush(streams.out);
  return allUsable;
}

int Check(const GivenArguments& given, const CommandStreams& streams) {
  CheckRequest request;
  if (auto problem = ParseArguments(given, request))
    return UsageError(streams.err, kCheckCommand, *problem);
  return CheckLists(request, streams) ? command_status::kDone : command_status::kWithFindings;
}

}  // namespace

constinit const CommandRecord kCheckCommand{.name = kCommand,
                                            .synopsis = kSynopsis,
                                            .summary = kSummary,
                                            .help = kHelp,
                                            .shortOptions = "",
                                            .options = nullptr,
                                            .run = Check};

}  // namespace vocamira
