#pragma once

#include <array>
#include <string>
#include <vector>

#include "listformat/word_list.h"

namespace vocamira {

// The state that crosses tasks: what the language question, the menus and a
// test leave for the screens after them, and what the error recovery reads
// to choose where to go on. Everything else belongs to the task that uses
// it, as the locals of its function: the list a file-management task loads,
// the pairs an edit keeps, the pair being typed, the question being asked.

// The chosen language.
struct LanguageState {
  int LanguageNumber = 0;  // 1 to 4, as the language question numbers them
  std::string LanguageName;
  std::string LanguageExtension;
};

// Which file-management task is under way: the name clash offers Esc (back
// to the name question) only while a new list is being made.
enum class FileTaskKind { Make, Edit, Add, Print };

// Where the user is, as the error recovery reads it: the branch, whether a
// file question (whose failure can only be its listing) is on the screen,
// and the file-management task.
struct NavigationState {
  bool InFileManagement = false;
  bool FileQuestionActive = false;
  FileTaskKind FileTask = FileTaskKind::Make;
};

// A question and its expected answer, as the missed-vocabulary review asks
// them, and the index of their pair in the TestList.
struct QuestionPair {
  std::string question;
  std::string answer;
  int pair = 0;
};

// What a test made of a pair in one direction.
enum class AnswerMark { NotAsked, Right, Missed };

// One direction of a test: the ordinary test's count of questions left and
// its mark for each pair of the TestList (by the pair's index), and the
// review's missed pairs (MissedCount of them, gathered when the review is
// prepared), each with whether it is still to be asked.
struct DirectionState {
  int Remaining = 0;
  std::array<AnswerMark, kListCapacity> Mark{};
  std::vector<QuestionPair> Missed;
  int MissedCount = 0;
  std::array<bool, kListCapacity> Pending{};
  int PendingCount = 0;
};

enum class TestModeKind { None, OrdinaryTest, ResultsView, MissedReview };
enum class TestTypeKind { None, MultipleChoice, TypedAnswers };
enum class DirectionKind { None, ForeignToEnglish, EnglishToForeign };

// The test's settings, as the set-up menus leave them for the questions,
// and its progress, as the results and the review read it.
struct TestState {
  bool ExactChecking = false;
  TestModeKind TestMode = TestModeKind::None;
  TestTypeKind TestType = TestTypeKind::None;
  DirectionKind Direction = DirectionKind::None;
  // The list under test (NAME.EXT as typed, or the name of a list gathered
  // from several) and its language, as they were when it was loaded, for the
  // history: the language question may change LanguageName while the test
  // stays.
  std::string listName;
  std::string listLanguage;
  // Of a list gathered from several (the due pairs of `vocamira practice`):
  // the NAME.EXT each pair of the TestList came from, by the pair's index,
  // so that its answers count for that list. Empty for a list loaded from
  // its file.
  std::vector<std::string> pairLists;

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

struct SharedState {
  LanguageState language;
  NavigationState navigation;
  int PrinterType = 0;  // as PRINTER.DTA stores it
  // The test branch's list: the results and the review read it after the test.
  WordList TestList;
  TestState test;
};

}  // namespace vocamira
