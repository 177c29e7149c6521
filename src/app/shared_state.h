#pragma once

#include <array>
#include <string>

#include "listformat/word_list.h"
#include "platform/file_system.h"

namespace vocamira {

// The program-wide state, one name each, grouped by concern so that a screen
// can be handed the group it works on. Integers start at 0, texts empty.

struct DisplayState {
  int ColorDisplay = 0;
  std::string BlankLine;
};

// The chosen language.
struct LanguageState {
  int LanguageNumber = 0;
  std::string LanguageName;
  std::string LanguageExtension;
};

// Which file-management task is under way; the numbers are those the error
// recovery and the tasks agree on.
enum class FileTaskKind { Make = 0, Edit = 1, Add = 2, Print = 4 };

// Where the user is, as the menus, the file questions and the error recovery
// keep it, and the word-list file under way.
struct NavigationState {
  int InFileManagement = 0;
  std::string LastMenuKey;
  FileTaskKind FileTask = FileTaskKind::Make;
  int FileQuestionActive = 0;
  std::string FileName;
  std::string FileNameField;
};

// A question and its expected answer, as the missed-vocabulary review asks them.
struct QuestionPair {
  std::string question;
  std::string answer;
};

// One direction of a test: the ordinary test's count of questions left and
// its marks per entry (0 not asked, 1 right, -1 missed), and the review's
// missed pairs with their pending flags. Entries count from 1.
struct DirectionState {
  int Remaining = 0;
  std::array<int, kListCapacity + 1> Mark{};
  std::array<QuestionPair, kListCapacity + 1> Missed;
  int MissedCount = 0;
  std::array<int, kListCapacity + 1> Pending{};
  int PendingCount = 0;
};

enum class TestModeKind { None, OrdinaryTest, ResultsView, MissedReview };
enum class TestTypeKind { None, MultipleChoice, TypedAnswers };
enum class DirectionKind { None, ForeignToEnglish, EnglishToForeign };

// The test's settings and progress.
struct TestState {
  int ExactChecking = 0;
  TestModeKind TestMode = TestModeKind::None;
  TestTypeKind TestType = TestTypeKind::None;
  DirectionKind Direction = DirectionKind::None;
  // The list under test (NAME.EXT as typed) and its language, as they were
  // when it was loaded, for the history: the language question may change
  // LanguageName while the test stays.
  std::string ListName;
  std::string ListLanguage;

  int QuestionsAnswered = 0;
  int CorrectAnswers = 0;
  int ScorePercent = 0;
  DirectionState ToForeign;  // English to the foreign language
  DirectionState ToEnglish;  // the foreign language to English

  DirectionState& In(DirectionKind direction) {
    return direction == DirectionKind::EnglishToForeign ? ToForeign : ToEnglish;
  }
  const DirectionState& In(DirectionKind direction) const {
    return direction == DirectionKind::EnglishToForeign ? ToForeign : ToEnglish;
  }
};

// The question being asked.
struct QuestionState {
  int QuestionIndex = 0;
  std::string QuestionText;
  std::string CorrectAnswer;
  std::string GivenAnswer;
  int CorrectChoice = 0;
  std::array<std::string, 5> Choices;  // positions 1 to 4
};

// Word-list entry and editing.
struct EditingState {
  WordPair PendingPair;
  int EditIndex = 0;
  WordList KeptList;  // KeptList.WordCount is the number of kept pairs
  // The pairs in the list file being made or added to, so that it is kept
  // within the capacity of a list; the file-management menu resets it.
  int ListPairCount = 0;
};

struct SharedState {
  DisplayState display;
  LanguageState language;
  NavigationState navigation;
  int PrinterType = 0;
  // The test branch's list and the file-management branch's list.
  WordList TestList;
  WordList WorkingList;
  // The file the WorkingList was read from, as it stood then: the edit
  // writes back only over that very file.
  FileVersion WorkingListVersion;
  TestState test;
  QuestionState question;
  EditingState editing;
};

}  // namespace vocamira
