// vocamira practice [LIST...] [--language LANGUAGE]

#include "commands/practice_command.h"

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "history/due_pairs.h"
#include "history/list_files.h"
#include "history/reading.h"
#include "history/recorder.h"
#include "history/text_columns.h"
#include "interchange/languages.h"
#include "listformat/word_list.h"
#include "platform/state_files.h"
#include "shell/language.h"
#include "shell/trainer.h"
#include "testing/test_setup.h"
#include "text/cp437.h"

namespace vocamira {
namespace {

constexpr std::string_view kCommand = "practice";

constexpr std::string_view kSynopsis = "[LIST...] [--language LANGUAGE] [-q]";

constexpr std::string_view kSummary =
    "test yourself at once, in the full-screen trainer, on the pairs due now\n"
    "of the lists of the current folder\n";

constexpr std::string_view kHelp =
    "Starts the full-screen trainer on the pairs due now of the word lists LIST of\n"
    "the current folder (NAME.EXT, or NAME for every language; default: every\n"
    "list of this folder that has a history), as one test list: at most 200,\n"
    "the least likely to be recalled now first. It asks how answers are checked,\n"
    "then the type of test and the direction, and is then the trainer as ever\n"
    "(results, review, the menus). Each answer counts for the list its pair came\n"
    "from; nothing is written into the folder.\n"
    "\n"
    "A pair is due in a direction when the due time that the memory model, FSRS-6\n"
    "(the Free Spaced Repetition Scheduler), gave it at its last answer there has\n"
    "come; it is due when it is due either way, and still in its list.\n"
    "\n"
    "      --language LANGUAGE  french, german, italian or spanish: the pairs of\n"
    "                       that language's lists (default: the language of the\n"
    "                       most pairs due)\n"
    "  -q, --quiet          (practice tells nothing but what went wrong, or why\n"
    "                       it did not start, anyway)\n"
    "  -h, --help           show this help and exit\n"
    "\n"
    "Exit status: that of the trainer (0 when you end it); 1 fewer than 4 pairs\n"
    "are due (a test takes 4: the line says when the next falls due), or a named\n"
    "list has no history; 2 a usage error; 3 the history could not be read.\n";

// What the trainer calls the test list of due pairs.
constexpr const char* kDuePairsName = "due pairs";

enum OptionCode { kLanguage = 256 };
constexpr option kOptions[] = {{"language", required_argument, nullptr, kLanguage},
                               {nullptr, 0, nullptr, 0}};

void Say(std::FILE* err, const std::string& message) {
  CommandError(err, kCommand, message);
}

std::vector<std::string_view> LanguageNames() {
  std::vector<std::string_view> names;
  for (const ListLanguage& language : ListLanguages()) names.push_back(language.name);
  return names;
}

// The trainer's number of a language (1 to 4), by its name.
int LanguageNumber(const std::string& name) {
  for (int number = 1; number <= 4; ++number) {
    if (name == LanguageByNumber(number).name) return number;
  }
  return 1;
}

// "2 pairs are due now in French", "no pair is due now".
std::string DueNow(const history::LanguageDue& due) {
  std::size_t count = due.choice.due;
  std::string text = count == 0   ? "no pair is due now"
                     : count == 1 ? "1 pair is due now"
                                  : std::to_string(count) + " pairs are due now";
  if (!due.language.empty()) text += " in " + due.language;
  if (count > 0) text += " (a test takes at least " + std::to_string(kFewestTestPairs) + ")";
  if (!due.choice.next) return text + ", and no other falls due";
  return text + "; the next falls due on " + history::LocalDate(*due.choice.next) + " at " +
         history::LocalDayAndTime(*due.choice.next).substr(11);
}

// The due pairs as the trainer's test list: code page 437, each with its
// list's name.
GatheredList AsTestList(const std::vector<history::PairHistory>& pairs) {
  GatheredList list{kDuePairsName, {}};
  for (const history::PairHistory& pair : pairs) {
    list.pairs.push_back(
        {{Utf8ToCp437(pair.english), Utf8ToCp437(pair.foreign)}, Utf8ToCp437(pair.list)});
  }
  return list;
}

int RunPractice(const GivenArguments& given, const CommandStreams& streams) {
  std::string language;
  for (const GivenOption& option : given.options) {
    if (option.code != kLanguage) continue;
    const ListLanguage* named = LanguageByOption(option.argument);
    if (named == nullptr)
      return UsageError(
          streams.err, kPracticeCommand,
          "unknown language '" + option.argument + "': " + std::string(LanguageOptions()));
    language = named->name;
  }
  std::optional<history::HistoryPlace> place = history::HistoryPlaceFromEnvironment();
  if (!place) {
    Say(streams.err, "no history is kept (VOCAMIRA_HISTORY is set and empty, or there is no HOME)");
    return practice_status::kNotRead;
  }
  std::string folder = CurrentFolder();
  if (folder.empty()) {
    Say(streams.err, "the current folder is gone");
    return practice_status::kNotRead;
  }
  PracticeStart start =
      ChoosePractice(place->path, folder, given.operands, language, std::time(nullptr));
  for (const std::string& message : start.messages) Say(streams.err, message);
  if (start.status != 0) return start.status;
  return StartTrainer(PracticeOpening(std::move(start)));
}

}  // namespace

PracticeStart ChoosePractice(const std::string& historyPath, const std::string& folder,
                             const std::vector<std::string>& named, const std::string& language,
                             std::int64_t now) {
  PracticeStart start;
  std::vector<history::PairHistory> pairs;
  try {
    history::Store store(historyPath, history::Store::Mode::Read);
    std::vector<history::ListHistory> lists = history::ReadLists(store, folder);
    if (!named.empty()) {
      std::vector<std::string> unknown;
      lists = history::NamedLists(lists, named, unknown);
      for (const std::string& name : unknown)
        start.messages.push_back(name + ": no tests of such a list recorded in this folder");
      if (!unknown.empty()) {
        start.status = practice_status::kNothingToPractise;
        return start;
      }
    }
    pairs = history::ReadPairs(store, lists);
  } catch (const history::StoreError& error) {
    if (error.fault() != history::StoreFault::Missing) {
      start.messages.push_back("the history " + historyPath + " cannot be read: " + error.what());
      start.status = practice_status::kNotRead;
      return start;
    }
  }
  FileSystem files;
  history::ListFiles listed(files);
  std::vector<std::string_view> languages = LanguageNames();
  history::LanguageDue due = history::ChooseDueOfLanguage(listed.StillListed(pairs), language, now,
                                                          kListCapacity, languages);
  if (due.choice.pairs.size() < static_cast<std::size_t>(kFewestTestPairs)) {
    start.messages.push_back(DueNow(due));
    start.status = practice_status::kNothingToPractise;
    return start;
  }
  start.language = LanguageNumber(due.language);
  start.list = AsTestList(due.choice.pairs);
  return start;
}

Step PracticeOpening(PracticeStart start) {
  Step open = OpenTestOn(std::move(start.list));
  return [language = start.language, open = std::move(open)](App& app) {
    SetLanguage(app.state.language, language);
    return open(app);
  };
}

constinit const CommandRecord kPracticeCommand{.name = kCommand,
                                               .synopsis = kSynopsis,
                                               .summary = kSummary,
                                               .help = kHelp,
                                               .shortOptions = "",
                                               .options = kOptions,
                                               .run = RunPractice};

}  // namespace vocamira
