#include "wordlists/file_question.h"

#include <algorithm>
#include <optional>

#include "platform/failure.h"
#include "platform/file_system.h"
#include "printing/print_job.h"
#include "screen/boxed_screen.h"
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
  ColorPair promptColor;
  ColorPair promptMono;
  int fieldColumn;
};

constexpr MemberLayout kMembers[] = {
    {FileMember::LookAt,
     std::nullopt,
     {8, 12, 12, 68},
     "Which file do you want to look at?  ",
     21,
     false,
     {15, 1},
     {0, 15},
     56},
    {FileMember::Edit,
     FileTaskKind::Edit,
     {8, 12, 12, 68},
     "Which file do you want to edit?  ",
     22,
     true,
     {15, 1},
     {0, 15},
     55},
    {FileMember::AddTo,
     FileTaskKind::Add,
     {8, 12, 10, 68},
     "Which file do you want to add to?  ",
     22,
     true,
     {15, 1},
     {0, 15},
     57},
    {FileMember::Print,
     FileTaskKind::Print,
     {8, 12, 12, 68},
     "Which file do you want to print?  ",
     22,
     false,
     {15, 1},
     {0, 1},
     56},
};

const MemberLayout& LayoutOf(FileMember member) {
  return *std::find_if(std::begin(kMembers), std::end(kMembers),
                       [member](const MemberLayout& m) { return m.member == member; });
}

void DrawFileQuestion(App& app, const MemberLayout& layout) {
  Screen& screen = app.screen;
  QuestionColors(app);
  screen.Clear();
  screen.PrintLineAt(3, 24, "Don't type the  " + app.state.LanguageExtension + "  extension.");
  if (layout.member == FileMember::Print) StartPrintJob(app);
  app.state.FileQuestionActive = 1;
  if (layout.task) app.state.FileTask = *layout.task;
  screen.DrawShadowBox(layout.box.top, layout.box.bottom, layout.box.left, layout.box.right);
  ShowDirectoryHint(app);
  screen.Colors(layout.promptColor, layout.promptMono);
  screen.MoveTo(10, layout.promptColumn);
  if (layout.lineEndAfterPrompt) {
    screen.PrintLine(layout.prompt);
  } else {
    screen.Print(layout.prompt);
  }
}

void DrawTestChooser(App& app) {
  Screen& screen = app.screen;
  QuestionColors(app);
  screen.Clear();
  app.state.TestList.WordCount = 0;
  app.state.FileQuestionActive = 1;
  screen.PrintAt(3, 23, "Type the name of your choice.");
  screen.PrintAt(4, 24, "(without  " + app.state.LanguageExtension + "  extension)");
  ShowDirectoryHint(app);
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

void PrintListing(App& app, DirectoryListing& listing, std::size_t extensionLength) {
  ScreenModel& model = app.screen.model();
  std::sort(listing.entries.begin(), listing.entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) {
              std::string fa = FoldCase(a.name), fb = FoldCase(b.name);
              return fa != fb ? fa < fb : a.name < b.name;
            });
  for (const DirectoryEntry& entry : listing.entries) {
    model.Print(ListingItem(entry, extensionLength));
    if (model.column() - 1 + kItemWidth >= 80) model.LineEnd();
  }
  model.LineEnd();
  model.PrintLine(IntegerItem(static_cast<long>(listing.freeBytes)) + "Bytes free");
}

// The name being typed at a question and the cell where the next character goes.
class TypedName {
 public:
  TypedName(Screen& screen, std::string& text, int row, int column)
      : screen_(screen), text_(text), row_(row), column_(column) {
    text_.clear();
    screen_.ShowCursorAt(row_, column_);
  }
  bool TooLong() const { return text_.size() > kNameLength; }
  bool empty() const { return text_.empty(); }
  void EraseLast() {
    screen_.PrintLineAt(row_, column_ - 1, " ");
    --column_;
    screen_.ShowCursorAt(row_, column_);
    text_.pop_back();
  }
  // An extended key is taken with both of its characters.
  void Append(const KeyCode& key) {
    screen_.PrintAt(row_, column_, key.bytes());
    row_ = screen_.model().row();
    column_ = screen_.model().column();
    text_ += key.bytes();
  }

 private:
  Screen& screen_;
  std::string& text_;
  int row_;
  int column_;
};

}  // namespace

void ShowDirectoryHint(App& app) {
  QuestionColors(app);
  app.screen.PrintAt(24, 23, "Press  <F1>  to see the directory.");
  app.screen.Colors({15, 3}, {0, 15});
}

void ShowDirectory(App& app) {
  Screen& screen = app.screen;
  ScreenModel& model = screen.model();
  const std::string& extension = app.state.LanguageExtension;
  QuestionColors(app);
  screen.Clear();
  screen.MoveTo(3, 1);
  DirectoryListing listing = app.files.ListDirectory(extension);
  screen.PrintLine(PathLine(listing.path));
  if (listing.entries.empty()) Fail(failure::kFileNotFound);
  PrintListing(app, listing, extension.size());

  model.MoveTo(model.row() - 1, 1);
  screen.PrintLine(std::string(50, ' '));
  screen.PrintAt(24, 28, "Press <Esc> to continue.");
  screen.PrintLineAt(2, 1, std::string(80, ' '));
  screen.PrintLineAt(3, 1, std::string(80, ' '));
  screen.HideCursor();
  screen.PrintAt(2, 3, app.state.LanguageName + " vocabulary files in this directory are:");
  while (!screen.WaitKey().Is(keys::kEsc)) {
  }
}

NameField ReadNameField(App& app, int row, int column, bool takesControlKeys) {
  TypedName name(app.screen, app.state.FileNameField, row, column);
  for (;;) {
    if (name.TooLong()) return NameField::Restart;
    KeyCode key = app.screen.WaitKey();
    if (key.empty()) continue;
    if (key.IsExtended(keys::kF1)) {
      ShowDirectory(app);
      return NameField::Restart;
    }
    if (key.Is(keys::kEsc)) return NameField::Leave;
    if (key.Is(keys::kBackspace)) {
      if (name.empty()) return NameField::Leave;
      name.EraseLast();
      continue;
    }
    if (key.Is(keys::kEnter)) return NameField::Accepted;
    if (key.SortsBelowBlank() && !takesControlKeys) return NameField::Leave;
    name.Append(key);
  }
}

bool FileQuestion(App& app, FileMember member) {
  const MemberLayout& layout = LayoutOf(member);
  for (;;) {
    DrawFileQuestion(app, layout);
    switch (ReadNameField(app, 10, layout.fieldColumn, member == FileMember::Print)) {
      case NameField::Accepted:
        return true;
      case NameField::Leave:
        return false;
      case NameField::Restart:
        break;
    }
  }
}

namespace {

// One pass of the test's chooser; nullopt starts a new pass.
std::optional<ChooserResult> ChooserPass(App& app) {
  DrawTestChooser(app);
  std::string typed;
  TypedName name(app.screen, typed, 10, 51);
  for (;;) {
    if (name.TooLong()) return std::nullopt;
    KeyCode key = app.screen.WaitKey();
    if (key.empty()) continue;
    if (key.IsExtended(keys::kF1)) {
      ShowDirectory(app);
      return std::nullopt;
    }
    if (key.Is(keys::kEsc)) return ChooserResult::ProgramEnds;
    if (key.Is(keys::kBackspace)) {
      if (name.empty()) return std::nullopt;
      name.EraseLast();
      continue;
    }
    if (key.Is(keys::kEnter)) {
      return LoadTestList(app, typed) == LoadOutcome::Loaded ? ChooserResult::ListChosen
                                                             : ChooserResult::NothingChosen;
    }
    if (key.SortsBelowBlank()) return std::nullopt;
    name.Append(key);
  }
}

}  // namespace

ChooserResult ChooseTestFile(App& app) {
  for (;;) {
    if (auto result = ChooserPass(app)) return *result;
  }
}

}  // namespace vocamira
