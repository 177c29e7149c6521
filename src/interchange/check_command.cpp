// vocamira check [LIST...]

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "interchange/command_line.h"
#include "interchange/commands.h"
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

constexpr const char* kHelp =
    "Usage: vocamira check [LIST...]\n"
    "\n"
    "Tells for each word list (default: every list of the four languages in the\n"
    "current folder) whether the program can use it: the pairs it holds, or why\n"
    "it is damaged and where (the offset of the byte, from 0). A list of more\n"
    "than 200 pairs cannot be tested or looked at, one of fewer than 4 cannot be\n"
    "tested. Notes tell of fewer than 4 different answers in a direction (no\n"
    "multiple choice that way), of texts longer than 32 characters (clipped on\n"
    "the screens), of empty sides and of pairs that are there twice.\n"
    "\n"
    "  -h, --help  show this help and exit\n"
    "\n"
    "Exit status: 0 every list can be tested, 1 a list is damaged, cannot be\n"
    "read, or has more than 200 or fewer than 4 pairs, 2 a usage error.\n";

constexpr option kOptions[] = {{"help", no_argument, nullptr, 'h'}, {nullptr, 0, nullptr, 0}};

// The fewest pairs a test takes, and the fewest different answers that
// multiple choice needs.
constexpr int kFewestPairs = 4;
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
  explicit Checker(const CommandStreams& streams) : streams_(streams) {}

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
      Say(shown, "cannot be read: " + ReadFailureText(name, caught.code));
      return false;
    }
    if (scan.damage != ListDamage::None) {
      Say(shown, "damaged at offset " + std::to_string(scan.damageOffset) + ": " +
                     DamageText(scan.damage));
      return false;
    }
    std::string pairs = Plural(scan.pairs, "pair");
    bool usable = scan.pairs >= kFewestPairs && scan.pairs <= kListCapacity;
    if (scan.pairs > kListCapacity) {
      pairs += ": more than " + std::to_string(kListCapacity) +
               " pairs, so it cannot be tested or looked at";
    } else if (scan.pairs < kFewestPairs) {
      pairs += ": fewer than " + std::to_string(kFewestPairs) + " pairs, so it cannot be tested";
    }
    Say(shown, pairs);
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

  void Say(const std::string& shown, const std::string& message) {
    std::fprintf(streams_.out, "%s: %s\n", shown.c_str(), message.c_str());
  }

 private:
  static std::string ReadFailureText(const std::string& name, int code) {
    if (code == failure::kBadFileName && SplitExtension(name).stem.size() > kMaxNameLength)
      return "the program cannot open a list whose name is longer than " +
             std::to_string(kMaxNameLength) + " characters";
    return FailureText(code);
  }

  const CommandStreams& streams_;
  FileSystem files_;
};

}  // namespace

int RunCheck(int argc, char** argv, const CommandStreams& streams) {
  CommandOptions options(argc, argv, "h", kOptions);
  for (int c; (c = options.Next()) != -1;) {
    if (c == 'h') {
      std::fputs(kHelp, streams.out);
      return command_status::kDone;
    }
    UsageError(streams.err, kCommand, options.error());
    return command_status::kUsage;
  }
  std::vector<ListArgument> lists;
  for (int i = options.firstOperand(); i < argc; ++i) {
    std::string problem;
    auto list = ParseListArgument(argv[i], problem);
    if (!list) {
      UsageError(streams.err, kCommand, problem);
      return command_status::kUsage;
    }
    lists.push_back(*list);
  }

  Checker checker(streams);
  bool allUsable = true;
  try {
    if (lists.empty()) {
      std::vector<std::string> names = checker.AllLists();
      if (names.empty()) CommandError(streams.err, kCommand, "no word lists in this folder");
      for (const std::string& name : names) allUsable = checker.Check(name) && allUsable;
    }
    for (std::size_t i = 0; i < lists.size(); ++i) {
      std::vector<std::string> names = checker.ListsFor(lists[i]);
      if (names.empty()) {
        checker.Say(argv[options.firstOperand() + i], "no such list");
        allUsable = false;
      }
      for (const std::string& name : names) allUsable = checker.Check(name) && allUsable;
    }
  } catch (const Failure& caught) {
    CommandError(streams.err, kCommand, "the current folder: " + FailureText(caught.code));
    allUsable = false;
  }
  std::fflush(streams.out);
  return allUsable ? command_status::kDone : command_status::kWithFindings;
}

}  // namespace vocamira
