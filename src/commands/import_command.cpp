// vocamira import: word lists made from other programs' files.

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "commands/command_line.h"
#include "commands/commands.h"
#include "interchange/import_pairs.h"
#include "interchange/import_source.h"
#include "interchange/languages.h"
#include "interchange/lessons.h"
#include "interchange/list_lookup.h"
#include "interchange/list_names.h"
#include "interchange/text_conversion.h"
#include "interchange/word_languages.h"
#include "listformat/vocabulary_file.h"
#include "listformat/word_list.h"
#include "platform/failure.h"
#include "platform/file_system.h"
#include "platform/outside_files.h"
#include "text/cp437.h"

namespace vocamira {
namespace {

// Turns a table of word pairs, read from a file or standard input, into list files in the current
// folder. ParseArguments and ParseTarget check the command line first, and a problem there ends
// the run before any input is read. Importer::Run then reads the table, settles which column is
// English, narrows the rows to one lesson if asked, makes the pairs and tells the notes. The lists
// are planned whole in memory, and their targets looked at, before the first is written. List
// names stay in code page 437 and become UTF-8 for messages.
constexpr std::string_view kCommand = "import";

constexpr std::string_view kSynopsis =
    "FILE [-o NAME.EXT] [--language LANGUAGE] [--swap] [--force] [--header|--no-header]"
    " [--columns E,F] [--lesson NAME | --by-lesson] [-q]";

constexpr std::string_view kSummary =
    "make word lists in the current folder from FILE ('-': standard\n"
    "input): CSV, tab-separated or flash-card text, KVTML 1 or 2;\n"
    "LANGUAGE is french, german, italian or spanish\n";

// The limit of 200 pairs and the exit statuses are spelled out here as plain text, so a change to
// ListSizes or to what Run returns has to be carried over by hand.
constexpr std::string_view kHelp =
    "Makes a word list of the current folder from FILE (\"-\": standard input):\n"
    "a CSV table, a flash-card text export (tab-separated, with # header lines)\n"
    "or a KVTML 1 or 2 vocabulary document, found from the content. A first row\n"
    "that names languages (English, Deutsch, fr_CA, span, ...) or columns (word,\n"
    "meaning, front, back, id, tags, ...) is a header, and so is a row of\n"
    "nothing but names in the other languages (Vokabel, mot, parola, palabra):\n"
    "the English column and the foreign one are then taken wherever they stand.\n"
    "Where no header names the languages, the words do: looked up in the Hunspell\n"
    "dictionaries of the five languages (DICPATH, else /usr/share/hunspell), they\n"
    "show which column is English and the language of the other, each told as a\n"
    "note; where they cannot tell surely, nothing is written and the likeliest\n"
    "reading is named with the options that take it. Fields with HTML markup are\n"
    "read as the text they show. Texts are made into what a list holds: accented\n"
    "letters kept, other characters written plainly (\"oe\" for the ligature,\n"
    "straight quotes, \"-\" for dashes, \"->\" for an arrow), invisible ones left\n"
    "out; a comma becomes \";\", line ends and tabs blanks. Each change, each pair\n"
    "left out and each field beyond the header's columns is told on standard\n"
    "error with its line, and each list written on standard output.\n"
    "\n"
    "  -o, --output NAME.EXT    the list to write (default: the name of FILE,\n"
    "                           made usable, and the language's extension)\n"
    "      --language LANGUAGE  french, german, italian or spanish, or another\n"
    "                           name of one (default: the extension of -o,\n"
    "                           else what FILE or its words say); the words\n"
    "                           then only choose the sides\n"
    "      --swap               the foreign texts come first in FILE, as its\n"
    "                           header and order give the sides, not its words\n"
    "      --header             the first row names the columns\n"
    "      --no-header          the first row is a pair\n"
    "      --columns E,F        the English and the foreign column, by number\n"
    "                           from 1 or by name (KVTML: by name, locale or id),\n"
    "                           whatever the words say\n"
    "      --lesson NAME        only the pairs of the lesson, chapter or deck\n"
    "      --by-lesson          a list for each lesson, named after it\n"
    "      --force              replace lists that exist\n"
    "  -q, --quiet              tell only what went wrong and the pairs and\n"
    "                           fields left out, not the lists written nor\n"
    "                           the changes and notes\n"
    "  -h, --help               show this help and exit\n"
    "\n"
    "More than 200 pairs make several lists, NAME1, NAME2, ..., 200 pairs each\n"
    "and the last one the rest. Nothing is written if any of them exists,\n"
    "unless --force is given, nor if any of them cannot be written.\n"
    "\n"
    "Exit status: 0 lists written with every pair (texts changed on the way are\n"
    "told, as notes), 1 lists written but pairs or fields left out, 2 a usage\n"
    "error, 3 nothing written (also when the words cannot tell the sides).\n";

// Codes start at 256, above the value of any single-character option such as 'o', so a long-only
// option cannot be mistaken for a short one. The rest count on from there: kSwap is 257, kByLesson
// 263.
enum LongOnly { kLanguage = 256, kSwap, kForce, kHeader, kNoHeader, kColumns, kLesson, kByLesson };
// "output" returns the same code as -o, so ParseArguments handles both in one case. The row of
// nulls ends the table for getopt_long and must stay last.
constexpr option kOptions[] = {{"output", required_argument, nullptr, 'o'},
                               {"language", required_argument, nullptr, kLanguage},
                               {"swap", no_argument, nullptr, kSwap},
                               {"force", no_argument, nullptr, kForce},
                               {"header", no_argument, nullptr, kHeader},
                               {"no-header", no_argument, nullptr, kNoHeader},
                               {"columns", required_argument, nullptr, kColumns},
                               {"lesson", required_argument, nullptr, kLesson},
                               {"by-lesson", no_argument, nullptr, kByLesson},
                               {nullptr, 0, nullptr, 0}};

// No vocabulary file comes near this; a larger input is refused unread.
constexpr std::size_t kMaxInputBytes = std::size_t{64} * 1024 * 1024;

// Compared with the whole argument, so a file that is really named "-" can still be given as
// "./-".
constexpr std::string_view kStandardInput = "-";

// No one imports this many lists at once; a file of thousands of one-pair
// lessons would otherwise fill the folder.
constexpr std::size_t kMaxLists = 1000;
// The lessons a message lists when the one asked for is missing.
constexpr std::size_t kLessonsShown = 20;

// What the command line asked for, before the input is looked at. The optional members keep "not
// given" apart from an empty value, and a null language means that --language was absent.
struct ImportRequest {
  std::string input;
  std::optional<std::string> output;
  const ListLanguage* language = nullptr;
  bool swap = false;
  bool force = false;
  // How the file is read: its header row, its columns, its lessons.
  HeaderRow headerRow = HeaderRow::Guess;
  // English first, foreign second, both still as typed: whether each is a number or a name is not
  // settled while parsing.
  std::optional<std::pair<std::string, std::string>> columns;
  std::optional<std::string> lesson;
  bool byLesson = false;
  bool quiet = false;
};

// The options of how the file is read; false for any other option.
bool ApplyReadingOption(int c, const char* argument, ImportRequest& request,
                        std::optional<std::string>& problem) {
  // True means that the option belongs here, not that its value is good: a bad --columns value
  // also returns true, with `problem` set, so the caller has to look at both.
  switch (c) {
    case kHeader:
      // --header and --no-header write the same field, so when both are given the later one wins.
      request.headerRow = HeaderRow::Present;
      return true;
    case kNoHeader:
      request.headerRow = HeaderRow::Absent;
      return true;
    case kColumns: {
      std::string_view value = argument;
      std::size_t comma = value.find(',');
      // Exactly one comma with text on both sides is accepted. "2,3" has its comma at 1 and a size
      // of 3, and gives "2" and "3"; "2," fails because comma + 1 equals the size 2; "1,2,3" fails
      // on its second comma. A column whose name holds a comma therefore cannot be named here.
      if (comma == 0 || comma == std::string_view::npos || comma + 1 == value.size() ||
          value.find(',', comma + 1) != std::string_view::npos) {
        problem = "--columns " + std::string(value) +
                  ": give E,F, the English and the foreign column, by number from 1 or by name";
      } else {
        request.columns = {std::string(value.substr(0, comma)),
                           std::string(value.substr(comma + 1))};
      }
      return true;
    }
    case kLesson:
      request.lesson = argument;
      return true;
    case kByLesson:
      request.byLesson = true;
      return true;
    default:
      return false;
  }
}

// Options that cannot go together.
std::optional<std::string> ConflictingOptions(const ImportRequest& request) {
  // Called once all options are stored, so the order in which they were typed makes no difference.
  if (request.lesson && request.byLesson)
    return std::string("--lesson takes one lesson, --by-lesson all of them: give one of the two");
  if (request.byLesson && request.output)
    return std::string(
        "--by-lesson names each list after its lesson, so -o cannot name it: give the "
        "language with --language");
  if (request.columns && request.swap)
    return std::string("--columns E,F already says which column is English: leave out --swap");
  return std::nullopt;
}

// Fills `request`; the usage problem otherwise.
std::optional<std::string> ParseArguments(const GivenArguments& given, ImportRequest& request) {
  // Stops at the first problem found, which may leave `request` partly filled; the caller must not
  // use it then.
  request.quiet = given.quiet;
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
      // Whatever this switch does not know is offered to ApplyReadingOption, so a new option needs
      // a case in one of the two as well as a row in kOptions.
      default: {
        std::optional<std::string> problem;
        if (!ApplyReadingOption(option.code, option.argument.c_str(), request, problem))
          return std::string("unexpected option");
        if (problem) return problem;
      }
    }
  }
  constexpr std::string_view kName = "name the file to import (\"-\": standard input)";
  if (given.operands.empty()) return "no file given: " + std::string(kName);
  if (given.operands.size() > 1) return std::string("one file at a time");
  request.input = given.operands.front();
  if (request.input.empty()) return "the file name is empty: " + std::string(kName);
  return ConflictingOptions(request);
}

// The stem and extension of the lists to write, as far as the command line
// tells them.
struct Target {
  std::string stem;                        // code page 437
  std::string extension;                   // empty: the language's
  const ListLanguage* language = nullptr;  // from -o or --language
};

// Returns the usage problem, or nothing when `target` is ready. Without -o the stem comes from the
// input's name and the extension stays empty, as the language may not be known until the table has
// been read.
std::optional<std::string> ParseTarget(const ImportRequest& request, Target& target) {
  target.language = request.language;
  if (!request.output) {
    // With --by-lesson the lists are named after their lessons; the pairs
    // of no lesson need a name all the same.
    if (request.byLesson && request.input == kStandardInput) {
      // The same stem that ListsOf would get for a lesson with an empty name. Without it, pairs of
      // no lesson read from standard input would have no stem to be named by.
      target.stem = LessonStem("");
      return std::nullopt;
    }
    if (request.input == kStandardInput)
      return std::string("standard input has no name to give the list: name it with -o NAME.EXT");
    target.stem = UsableStem(request.input);
    // A file name may hold nothing that a list name can keep, so an empty stem is refused here
    // rather than carried on to the naming of the lists.
    if (target.stem.empty())
      return "no list name can be made from \"" + request.input + "\": name it with -o NAME.EXT";
    return std::nullopt;
  }
  const std::string& output = *request.output;
  // Built before the checks because three different failures below return this same text.
  std::string problem = "-o " + output + ": a list is named by 1 to " +
                        std::to_string(kMaxNameLength) + " letters, digits or signs and " +
                        std::string(ListExtensions()) + ", in the current folder";
  auto name = NameToCp437(output);
  // The slash is looked for in the text as typed: lists go to the current folder, so a path is
  // refused even if its last part would make a good name.
  if (!name || output.find('/') != std::string::npos) return problem;
  SplitName parts = SplitExtension(*name);
  if (!IsUsableListName(parts.stem)) return problem;
  target.stem = parts.stem;
  // -o may leave out the extension. Then a language given by --language stays in force, and Run
  // adds the extension once the language is settled.
  if (!parts.extension.empty()) {
    const ListLanguage* language = LanguageByExtension(parts.extension);
    if (language == nullptr) return problem;
    // Languages are compared by address, which needs LanguageByOption and LanguageByExtension to
    // return the same object for the same language.
    if (request.language != nullptr && request.language != language)
      return "-o " + output + " is a " + std::string(language->name) + " list, but --language " +
             "says " + std::string(request.language->name);
    target.extension = parts.extension;
    target.language = language;
  }
  return std::nullopt;
}

// A list the import is to write.
struct PlannedList {
  std::string name;  // code page 437
  std::string bytes;
  std::size_t pairs = 0;
};

// Carries out one import. It keeps references to the request and the streams, so both must outlive
// it.
class Importer {
 public:
  Importer(const ImportRequest& request, const CommandStreams& streams)
      : request_(request),
        streams_(streams),
        shownInput_(request.input == kStandardInput ? "(standard input)" : request.input) {}

  // `target` is taken by value because its extension may be filled in here. Each step reports its
  // own failure, so an early return passes on a status and adds no message.
  int Run(Target target) {
    std::optional<SourceTable> table = ReadTable();
    if (!table) return command_status::kNotDone;
    WordJudge words;
    // The sides are chosen from the whole table, before --lesson drops rows, so the rows of other
    // lessons count as evidence too.
    SidesChoice choice =
        ChooseSides(*table, {target.language, request_.swap, request_.columns}, &words);
    // An empty refusal means that the sides are settled. Otherwise `usage` decides between a usage
    // error and "nothing written". The notes are told at once, since the merging into
    // imported.notes further down is not reached.
    if (!choice.refusal.empty()) {
      TellJudged(choice.notes);
      if (choice.usage) return Usage(shownInput_ + ": " + choice.refusal);
      return NotDone(choice.refusal);
    }
    const ImportSides& sides = choice.sides;
    if (sides.language == nullptr) {
      TellJudged(choice.notes);
      return Usage(shownInput_ + " does not say the language of its texts: name it with " +
                   "--language " + std::string(LanguageOptions()) + " or -o NAME.EXT" +
                   " (and --swap when its English texts are not the first)");
    }
    // Has to follow the null check above, as it reads the language. An extension given with -o is
    // kept.
    if (target.extension.empty()) target.extension = sides.language->extension;
    // Rows must be dropped before ImportPairs runs: imported.rows holds indices into table.rows,
    // which a later erase would shift.
    if (request_.lesson && !KeepLesson(*table)) return command_status::kNotDone;

    ImportedPairs imported = ImportPairs(*table, sides);
    // What the words were judged to say comes first, of no line.
    std::vector<ImportNote> judged;
    for (std::string& note : choice.notes) judged.push_back({0, std::move(note)});
    imported.notes.insert(imported.notes.begin(), judged.begin(), judged.end());
    // Put in front after the judged notes were, so it is told before them: readers learn that a
    // row was taken as a header before they see what was concluded from the rest.
    if (table->guessedHeaderLine > 0)
      imported.notes.insert(imported.notes.begin(),
                            {table->guessedHeaderLine,
                             "taken for the names of the columns (--no-header imports it)"});
    for (const ImportNote& note : imported.notes) {
      // --quiet still lets through notes about something left out, since those explain an exit
      // status other than done.
      if (request_.quiet && !note.leftOut) continue;
      std::string where = note.line > 0 ? ":" + std::to_string(note.line) : "";
      WriteLine(streams_.err, shownInput_ + where + ": " + note.message);
    }
    // Checked after the notes are told, so the reasons for an empty result are already on standard
    // error. It also guarantees at least one group, and so at least one list, for WriteLists.
    if (imported.pairs.empty()) return NotDone("no pairs to import");
    int written = WriteGroups(Groups(*table, imported), target);
    if (written != command_status::kDone) return written;
    // Pairs and fields left out both lower the status to kWithFindings although every planned list
    // was written. Texts that were merely changed do not count.
    bool whole = imported.leftOut == 0 && imported.fieldsLeftOut == 0;
    return whole ? command_status::kDone : command_status::kWithFindings;
  }

 private:
  // Empty when the input cannot be read or understood; the message has been written by then, so
  // the caller returns without another. The size limit holds for a file and for standard input
  // alike.
  std::optional<SourceTable> ReadTable() {
    try {
      std::string bytes = request_.input == kStandardInput
                              ? ReadWholeStream(streams_.in, shownInput_, kMaxInputBytes)
                              : ReadWholeFile(request_.input, kMaxInputBytes);
      return ReadImportSourceInPlace(bytes, request_.headerRow);
    } catch (const OutsideFileError& error) {
      Error(error.what());
    } catch (const FormatError& error) {
      std::string where = error.line > 0 ? ":" + std::to_string(error.line) : "";
      WriteLine(streams_.err, shownInput_ + where + ": " + error.what() + "; nothing written");
    }
    return std::nullopt;
  }

  // Keeps the rows of the lesson --lesson names; false, with the lessons
  // there are, when there is none of that name, and with the lessons of
  // that name when there are several.
  bool KeepLesson(SourceTable& table) {
    std::vector<std::string> lessons = LessonNames(table);
    const std::string& wanted = *request_.lesson;
    LessonChoice choice = ChooseLesson(lessons, wanted);
    if (choice.named.size() == 1) {
      // `taken` is matched against the lesson stored in each row, while `named` holds the names
      // shown in messages. The number of names decides whether the choice is clear, and the set
      // decides which rows stay.
      std::erase_if(table.rows,
                    [&choice](const SourceRow& row) { return !choice.taken.contains(row.lesson); });
      return true;
    }
    if (!choice.named.empty()) {
      NotDone(std::to_string(choice.named.size()) + " lessons are named \"" + wanted +
              "\": " + Listed(choice.named) + "; --lesson takes the whole name of one");
    } else if (lessons.empty()) {
      NotDone("no lessons in it, so no lesson \"" + wanted + "\"");
    } else {
      NotDone("no lesson \"" + wanted + "\"; its lessons are " + Listed(lessons));
    }
    return false;
  }

  // "\"a\", \"b\" and 3 more", of the first kLessonsShown.
  static std::string Listed(const std::vector<std::string>& lessons) {
    // With 23 lessons, 20 are quoted and " and 3 more" follows; with exactly 20 there is no such
    // ending.
    std::string names;
    for (std::size_t i = 0; i < lessons.size() && i < kLessonsShown; ++i)
      names += (i == 0 ? "\"" : ", \"") + lessons[i] + "\"";
    if (lessons.size() > kLessonsShown)
      names += " and " + std::to_string(lessons.size() - kLessonsShown) + " more";
    return names;
  }

  // The pairs shared out 200 to a list.
  static std::vector<PlannedList> Lists(const std::vector<std::string>& names,
                                        const std::vector<const WordPair*>& pairs) {
    // `names` must have as many entries as ListSizes gives for these pairs, because both are read
    // by the same index. ListsOf ensures it by asking for that many names.
    std::vector<std::size_t> sizes = ListSizes(pairs.size());
    std::vector<PlannedList> lists;
    std::size_t next = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
      PlannedList list{names[i], "", sizes[i]};
      // `next` runs on across the lists. For 450 pairs the sizes are 200, 200 and 50, so the lists
      // take pairs 0 to 199, 200 to 399 and 400 to 449.
      for (std::size_t end = next + sizes[i]; next < end; ++next)
        list.bytes += PairRecord(pairs[next]->english, pairs[next]->foreign);
      lists.push_back(std::move(list));
    }
    return lists;
  }

  // The pairs of a lesson, or all of them when the lists are not by lesson.
  struct LessonPairs {
    std::string lesson;  // empty: named after the file
    // Points into ImportedPairs::pairs, which must stay alive and unchanged until the lists' bytes
    // are made.
    std::vector<const WordPair*> pairs;
  };

  // With --by-lesson, the pairs of each lesson in the order the lessons
  // first appear; pairs of no lesson go to the lists named after the file.
  std::vector<LessonPairs> Groups(const SourceTable& table, const ImportedPairs& imported) const {
    std::vector<LessonPairs> groups;
    std::map<std::string, std::size_t> byLesson;
    for (std::size_t i = 0; i < imported.pairs.size(); ++i) {
      std::string lesson = request_.byLesson ? table.rows[imported.rows[i]].lesson : "";
      // groups.size() is the index that a new group will get, and emplace leaves an existing entry
      // alone. For rows of lessons A, B, A the map gives 0, 1 and again 0, so the third pair joins
      // the first group. Without --by-lesson each key is empty and one group takes everything.
      auto [found, added] = byLesson.emplace(lesson, groups.size());
      if (added) groups.push_back({lesson, {}});
      groups[found->second].pairs.push_back(&imported.pairs[i]);
    }
    return groups;
  }

  int WriteGroups(const std::vector<LessonPairs>& groups, const Target& target) {
    std::size_t count = 0;
    // Counts the lists before any is built, so an input over the limit costs neither names nor
    // bytes. Exactly kMaxLists lists are still allowed.
    for (const LessonPairs& group : groups) count += ListSizes(group.pairs.size()).size();
    if (count > kMaxLists)
      return NotDone("the pairs would make " + std::to_string(count) + " lists, more than " +
                     std::to_string(kMaxLists));
    std::vector<PlannedList> lists = ListsOf(groups, target);
    int written = WriteLists(lists);
    if (written == command_status::kDone && !request_.quiet) TellWritten(lists);
    return written;
  }

  // What was written on standard output, the lists of a lesson too few to
  // be tested on standard error.
  void TellWritten(const std::vector<PlannedList>& lists) {
    for (const PlannedList& list : lists)
      WriteLine(streams_.out, "wrote " + Cp437ToUtf8(list.name) + " (" +
                                  std::to_string(list.pairs) +
                                  (list.pairs == 1 ? " pair)" : " pairs)"));
    // Standard output may be buffered while the notes of TellShortLists go to standard error.
    // Flushing first keeps the "wrote" lines ahead of them when both reach the same terminal.
    std::fflush(streams_.out);
    if (request_.byLesson) TellShortLists(lists);
  }

  // A lesson's list is written however few its pairs, as the file groups
  // them so, but one the trainer will not test is told.
  void TellShortLists(const std::vector<PlannedList>& lists) {
    for (const PlannedList& list : lists) {
      // The cast avoids comparing a signed with an unsigned number. A list with exactly
      // kFewestTestPairs pairs is not told.
      if (list.pairs >= static_cast<std::size_t>(kFewestTestPairs)) continue;
      WriteLine(streams_.err, shownInput_ + ": " + Cp437ToUtf8(list.name) + " holds " +
                                  std::to_string(list.pairs) +
                                  (list.pairs == 1 ? " pair" : " pairs") +
                                  ": the trainer tests lists of " +
                                  std::to_string(kFewestTestPairs) + " pairs or more");
    }
  }

  // A list, or several of 200, for each group, named apart.
  static std::vector<PlannedList> ListsOf(const std::vector<LessonPairs>& groups,
                                          const Target& target) {
    // One set serves all groups, so two lessons whose names make the same stem still get different
    // list names.
    std::set<std::string> taken;
    std::vector<PlannedList> lists;
    for (const LessonPairs& group : groups) {
      std::string stem = group.lesson.empty() ? target.stem : LessonStem(group.lesson);
      std::vector<std::string> names =
          DistinctListNames(stem, target.extension, ListSizes(group.pairs.size()).size(), taken);
      for (PlannedList& list : Lists(names, group.pairs)) lists.push_back(std::move(list));
    }
    return lists;
  }

  // Every list or none. Each target is looked at before any is written: one
  // no list can be written to (a folder, a pipe, a dangling link) stops
  // it, and so does one that exists, unless --force. The lists are written
  // as one save, so a failure mostly leaves nothing written; lists made
  // before a later failure are taken back.
  int WriteLists(const std::vector<PlannedList>& lists) {
    // `names`, `files` and later `kinds` run parallel to `lists`: the same index means the same
    // list in each, and the checks below depend on it.
    std::vector<std::string> names;
    std::vector<NamedBytes> files;
    for (const PlannedList& list : lists) {
      names.push_back(list.name);
      files.push_back({list.name, list.bytes});
    }
    SaveProgress progress;
    // Set beforehand so that a failure in KindsOf, before any write has begun, still has a name to
    // report. front() needs `lists` not to be empty, which the check for no pairs in Run ensures.
    progress.current = names.front();
    // Declared outside the try block because TakeBack needs it in the handler. It is still empty
    // there if KindsOf itself failed.
    std::vector<EntryKind> kinds;
    try {
      kinds = files_.KindsOf(names);
      // The order matters: AnyExists is asked only when every target is writable, so a folder is
      // not also reported as a list that --force could replace. --force skips the second check but
      // not the first.
      if (!AllWritable(lists, kinds) || (!request_.force && AnyExists(lists, kinds)))
        return command_status::kNotDone;
      files_.ReplaceFiles(files, progress);
    } catch (const Failure& caught) {
      // TakeBack runs before the message is put together, because the message and the exit status
      // both depend on what could not be undone.
      std::string kept = TakeBack(lists, kinds, progress.written);
      Error(Cp437ToUtf8(progress.current) + ": " + FailureText(caught) + "; " +
            (kept.empty() ? "nothing written" : "only " + kept));
      // Lists replaced under --force keep their new pairs: something was
      // written, and the pairs of the other lists were left out.
      return kept.empty() ? command_status::kNotDone : command_status::kWithFindings;
    }
    return command_status::kDone;
  }

  // Goes through the whole set instead of stopping at the first, so that one run names each target
  // that stands in the way.
  bool AllWritable(const std::vector<PlannedList>& lists, const std::vector<EntryKind>& kinds) {
    bool all = true;
    for (std::size_t i = 0; i < lists.size(); ++i) {
      if (kinds[i] != EntryKind::Unusable) continue;
      Error(Cp437ToUtf8(lists[i].name) +
            " is no file a list can be written to (a folder, a device, a pipe or a dangling "
            "link); nothing written");
      all = false;
    }
    return all;
  }

  // Anything not Free counts as existing, which holds because AllWritable has already ruled out
  // the Unusable ones.
  bool AnyExists(const std::vector<PlannedList>& lists, const std::vector<EntryKind>& kinds) {
    bool any = false;
    for (std::size_t i = 0; i < lists.size(); ++i) {
      if (kinds[i] == EntryKind::Free) continue;
      Error(Cp437ToUtf8(lists[i].name) + " exists; nothing written (--force replaces it)");
      any = true;
    }
    return any;
  }

  // Removes the lists this import made, and names what stays ("a.frn
  // was written"; empty when nothing does): a list replaced under --force
  // cannot be given back its old pairs.
  std::string TakeBack(const std::vector<PlannedList>& lists, const std::vector<EntryKind>& kinds,
                       const std::vector<std::string>& written) {
    std::vector<std::string> kept;
    // Bounded by `kinds` too, which is shorter than `lists` when looking at the targets failed.
    // Suppose a.frn was free, b.frn existed, and both were written before c.frn failed: a.frn is
    // removed, b.frn is kept, and the result is "b.frn was written".
    for (std::size_t i = 0; i < lists.size() && i < kinds.size(); ++i) {
      const std::string& name = lists[i].name;
      if (std::find(written.begin(), written.end(), name) == written.end()) continue;
      if (kinds[i] != EntryKind::Free) {
        kept.push_back(name);
        continue;
      }
      try {
        files_.RemoveFile(name);
      } catch (const Failure&) {
        // A new list that cannot be removed counts as kept, so the message and the status stay
        // true to what is in the folder. The failure goes no further, and the remaining lists are
        // still taken back.
        kept.push_back(name);
      }
    }
    // The caller reads the empty string as "nothing written" and returns kNotDone for it.
    if (kept.empty()) return "";
    std::string names;
    for (const std::string& name : kept) names += (names.empty() ? "" : ", ") + Cp437ToUtf8(name);
    return names + (kept.size() == 1 ? " was" : " were") + " written";
  }

  // What the words were judged to say, before the import stops for want
  // of a language or of sure sides.
  void TellJudged(const std::vector<std::string>& notes) {
    if (request_.quiet) return;
    for (const std::string& note : notes) WriteLine(streams_.err, shownInput_ + ": " + note);
  }

  int Usage(const std::string& message) {
    return UsageError(streams_.err, kImportCommand, message);
  }

  // "FILE: MESSAGE; nothing written".
  int NotDone(const std::string& message) {
    // Always returns kNotDone, so that a caller can report and return in one statement; KeepLesson
    // ignores the value and returns false instead.
    WriteLine(streams_.err, shownInput_ + ": " + message + "; nothing written");
    return command_status::kNotDone;
  }

  // For failures whose text already names the file or list concerned; NotDone is for those about
  // the content of the input and puts the input's name in front.
  void Error(const std::string& message) { CommandError(streams_.err, kCommand, message); }

  const ImportRequest& request_;
  const CommandStreams& streams_;
  std::string shownInput_;
  FileSystem files_;
};

// The entry point that the command record holds. Both parsing steps finish before an Importer
// exists, so a usage error found here leaves the input unread and the folder untouched.
int Import(const GivenArguments& given, const CommandStreams& streams) {
  ImportRequest request;
  if (auto problem = ParseArguments(given, request))
    return UsageError(streams.err, kImportCommand, *problem);
  Target target;
  if (auto problem = ParseTarget(request, target))
    return UsageError(streams.err, kImportCommand, *problem);
  return Importer(request, streams).Run(target);
}

}  // namespace

// constinit makes the compiler reject the record unless it can be initialised at compile time, so
// it is ready before any code runs at startup. The colon in "o:" says that -o takes an argument,
// as its row in kOptions does.
constinit const CommandRecord kImportCommand{.name = kCommand,
                                             .synopsis = kSynopsis,
                                             .summary = kSummary,
                                             .help = kHelp,
                                             .shortOptions = "o:",
                                             .options = kOptions,
                                             .run = Import};

}  // namespace vocamira
