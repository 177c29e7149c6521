#include "wordlists/file_question.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/failure.h"
#include "platform/file_system.h"
#include "screen/boxed_screen.h"
#include "screen/key_waits.h"
#include "text/cp437.h"
#include "wordlists/load_lists.h"

namespace vocamira {
namespace {

constexpr std::size_t kNameLength = 8;
constexpr int kItemWidth = 18;

struct MemberLayout {
  FileMember member;
  std::optional<FileTaskKind> task;
  Box box;
  const char* prompt;
  int promptColumn;
  bool lineEndAfterPrompt;
  ColorRole promptColors;
  int fieldColumn;
};

constexpr MemberLayout kMembers[] = {
    {FileMember::LookAt,
     std::nullopt,
     {8, 12, 12, 68},
     "Which file do you want to look at?  ",
     21,
     false,
     role::kBox,
     56},
    {FileMember::Edit,
     FileTaskKind::Edit,
     {8, 12, 12, 68},
     "Which file do you want to edit?  ",
     22,
     true,
     role::kBox,
     55},
    {FileMember::AddTo,
     FileTaskKind::Add,
     {8, 12, 10, 68},
     "Which file do you want to add to?  ",
     22,
     true,
     role::kBox,
     57},
    {FileMember::Print,
     FileTaskKind::Print,
     {8, 12, 12, 68},
     "Which file do you want to print?  ",
     22,
     false,
     role::kBoxPrompt,
     56},
};

const MemberLayout& LayoutOf(FileMember member) {
  return *std::find_if(std::begin(kMembers), std::end(kMembers),
                       [member](const MemberLayout& m) { return m.member == member; });
}

void DrawFileQuestion(const FileQuestionContext& context, const MemberLayout& layout,
                      const QuestionDrawn& eachDrawing) {
  Screen& screen = context.screen;
  screen.Colors(role::kQuestionScreen);
  screen.Clear();
  screen.PrintLineAt(3, 24,
                     "Don't type the  " + context.language.LanguageExtension + "  extension.");
  if (eachDrawing) eachDrawing();
  context.navigation.FileQuestionActive = true;
  if (layout.task) context.navigation.FileTask = *layout.task;
  screen.DrawShadowBox(layout.box.top, layout.box.bottom, layout.box.left, layout.box.right);
  ShowDirectoryHint(screen);
  screen.Colors(layout.promptColors);
  screen.MoveTo(10, layout.promptColumn);
  if (layout.lineEndAfterPrompt) {
    screen.PrintLine(layout.prompt);
  } else {
    screen.Print(layout.prompt);
  }
}

void DrawTestChooser(const FileQuestionContext& context, WordList& list) {
  Screen& screen = context.screen;
  screen.Colors(role::kQuestionScreen);
  screen.Clear();
  list.WordCount = 0;
  context.navigation.FileQuestionActive = true;
  screen.PrintAt(3, 23, "Type the name of your choice.");
  screen.PrintAt(4, 24, "(without  " + context.language.LanguageExtension + "  extension)");
  ShowDirectoryHint(screen);
  screen.DrawShadowBox(7, 13, 15, 61);
  screen.PrintAt(10, 22, "Enter file name or number: ");
}

// One item of the listing: the name before the extension in 8 columns, the
// extension in 4, then "<DIR> " or 6 blanks.
std::string ListingItem(const DirectoryEntry& entry, std::size_t extensionLength) {
  std::string base = entry.name.substr(0, entry.name.size() - extensionLength);
  std::string extension = entry.name.substr(base.size());
  base.resize(kNameLength, ' ');
  extension.resize(4, ' ');
  return base + extension + (entry.isDirectory ? "<DIR> " : "      ");
}

// A path that fits one row, so the row the listing screen blanks holds all of it.
std::string PathLine(const std::string& path) {
  constexpr std::size_t kWidth = 79;
  if (path.size() <= kWidth) return path;
  return "..." + path.substr(path.size() - (kWidth - 3));
}

// Puts entries[order[i]] at position i, following the cycles of the order,
// so no second copy of a long listing is made.
void Permute(std::vector<DirectoryEntry>& entries, std::vector<std::size_t>& order) {
  for (std::size_t start = 0; start < order.size(); ++start) {
    if (order[start] == start) continue;
    DirectoryEntry first = std::move(entries[start]);
    std::size_t at = start;
    while (order[at] != start) {
      std::size_t from = order[at];
      entries[at] = std::move(entries[from]);
      order[at] = at;
      at = from;
    }
    entries[at] = std::move(first);
    order[at] = at;
  }
}

// By name without regard to case, then by the name itself. Most comparisons
// are settled by the first 8 folded bytes as one number; the whole folded
// names are made only for names alike in those, once each. (Folding inside
// every comparison, the sort of 50,000 names took 1.01 G instructions.)
void SortListing(std::vector<DirectoryEntry>& entries) {
  std::vector<std::uint64_t> prefixes;
  prefixes.reserve(entries.size());
  for (const DirectoryEntry& entry : entries) {
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i) {
      char c = i < entry.name.size() ? FoldCaseChar(entry.name[i]) : '\0';
      prefix = (prefix << 8) | static_cast<std::uint8_t>(c);
    }
    prefixes.push_back(prefix);
  }
  std::vector<std::string> folded;  // filled as names alike at the start meet
  auto foldedName = [&](std::size_t i) -> const std::string& {
    if (folded.empty()) folded.resize(entries.size());
    if (folded[i].empty()) folded[i] = FoldCase(entries[i].name);
    return folded[i];
  };
  // The positions are sorted, so the sort moves numbers, not names.
  std::vector<std::size_t> order(entries.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (prefixes[a] != prefixes[b]) return prefixes[a] < prefixes[b];
    int byFolded = foldedName(a).compare(foldedName(b));
    return byFolded != 0 ? byFolded < 0 : entries[a].name < entries[b].name;
  });
  Permute(entries, order);
}

// The lines of a long listing that are printed: what scrolls the text window
// over twice leaves the window showing nothing printed before it, so the
// lines before those are left out; whole lines, so the rest falls on the
// same columns. (Printing 50,000 items scrolled the window 12,500 times.)
std::size_t FirstItemPrinted(std::size_t items) {
  // A line ends once the next item would reach column 80.
  constexpr int kItemsPerLine = 4;
  static_assert(kItemsPerLine * kItemWidth < kColumns &&
                (kItemsPerLine + 1) * kItemWidth >= kColumns);
  constexpr std::size_t kLinesPrinted = 2 * kScrollRows + 2;
  std::size_t fullLines = items / kItemsPerLine;
  return fullLines > kLinesPrinted ? (fullLines - kLinesPrinted) * kItemsPerLine : 0;
}

void PrintListing(ScreenModel& model, DirectoryListing& listing, std::size_t extensionLength) {
  SortListing(listing.entries);
  for (std::size_t i = FirstItemPrinted(listing.entries.size()); i < listing.entries.size(); ++i) {
    const DirectoryEntry& entry = listing.entries[i];
    model.Print(ListingItem(entry, extensionLength));
    if (model.column() - 1 + kItemWidth >= 80) model.LineEnd();
  }
  model.LineEnd();
  model.PrintLine(IntegerItem(static_cast<long>(listing.freeBytes)) + "Bytes free");
}

}  // namespace

void ShowDirectoryHint(Screen& screen) {
  screen.Colors(role::kQuestionScreen);
  screen.PrintAt(24, 23, "Press  <F1>  to see the directory.");
  screen.Colors(role::kLightMonoScreen);
}

void ShowDirectory(Screen& screen, FileSystem& files, const LanguageState& language) {
  ScreenModel& model = screen.model();
  const std::string& extension = language.LanguageExtension;
  screen.Colors(role::kQuestionScreen);
  screen.Clear();
  screen.MoveTo(3, 1);
  DirectoryListing listing = files.ListDirectory(extension);
  screen.PrintLine(PathLine(listing.path));
  if (listing.entries.empty()) Fail(failure::kFileNotFound);
  PrintListing(model, listing, extension.size());

  model.MoveTo(model.row() - 1, 1);
  screen.PrintLine(std::string(50, ' '));
  screen.PrintAt(24, 28, "Press <Esc> to continue.");
  screen.PrintLineAt(2, 1, std::string(80, ' '));
  screen.PrintLineAt(3, 1, std::string(80, ' '));
  screen.HideCursor();
  screen.PrintAt(2, 3, language.LanguageName + " vocabulary files in this directory are:");
  WaitForEsc(screen);
}

NameField ReadFileName(const FileQuestionContext& context, std::string& typed, int row, int column,
                       ControlKeys controlKeys) {
  switch (ReadNameField(context.screen, typed, row, column, kNameLength, controlKeys)) {
    case NameEnd::Entered:
      return NameField::Accepted;
    case NameEnd::DirectoryKey:
      ShowDirectory(context.screen, context.files, context.language);
      return NameField::Restart;
    case NameEnd::TooLong:
      return NameField::Restart;
    case NameEnd::Escaped:
    case NameEnd::EmptyBackspace:
    case NameEnd::ControlKey:
      break;
  }
  return NameField::Leave;
}

std::optional<std::string> FileQuestion(const FileQuestionContext& context, FileMember member,
                                        const QuestionDrawn& eachDrawing) {
  const MemberLayout& layout = LayoutOf(member);
  // The print question echoes control characters and extended keys as it
  // echoes letters.
  ControlKeys controlKeys =
      member == FileMember::Print ? ControlKeys::AreTyped : ControlKeys::EndTheField;
  std::string typed;
  for (;;) {
    DrawFileQuestion(context, layout, eachDrawing);
    switch (ReadFileName(context, typed, 10, layout.fieldColumn, controlKeys)) {
      case NameField::Accepted:
        return typed;
      case NameField::Leave:
        return std::nullopt;
      case NameField::Restart:
        break;
    }
  }
}

namespace {

// The list typed at the test's chooser, loaded for a test.
bool LoadChosenTestList(const FileQuestionContext& context, const std::string& typed,
                        WordList& list, TestState& test) {
  std::string fileName = AnsweredFileName(context.navigation, typed, context.language);
  if (LoadTestList(context.screen, context.files, fileName, list, test) != LoadOutcome::Loaded)
    return false;
  test.listLanguage = context.language.LanguageName;
  return true;
}

// One pass of the test's chooser; nullopt starts a new pass.
std::optional<ChooserResult> ChooserPass(const FileQuestionContext& context, WordList& list,
                                         TestState& test) {
  DrawTestChooser(context, list);
  std::string typed;
  switch (ReadNameField(context.screen, typed, 10, 51, kNameLength, ControlKeys::EndTheField)) {
    case NameEnd::Entered:
      return LoadChosenTestList(context, typed, list, test) ? ChooserResult::ListChosen
                                                            : ChooserResult::NothingChosen;
    case NameEnd::Escaped:
      return ChooserResult::ProgramEnds;
    case NameEnd::DirectoryKey:
      ShowDirectory(context.screen, context.files, context.language);
      return std::nullopt;
    case NameEnd::TooLong:
    case NameEnd::EmptyBackspace:
    case NameEnd::ControlKey:
      break;
  }
  return std::nullopt;
}

}  // namespace

ChooserResult ChooseTestFile(const FileQuestionContext& context, WordList& list, TestState& test) {
  for (;;) {
    if (auto result = ChooserPass(context, list, test)) return *result;
  }
}

}  // namespace vocamira
