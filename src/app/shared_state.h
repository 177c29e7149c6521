#pragma once

#include <array>
#include <string>

#include "listformat/word_list.h"

namespace vocamira {

// Which file-management task is under way; the numbers are those the error
// recovery and the tasks agree on.
enum class FileTaskKind { Make = 0, Edit = 1, Add = 2, Print = 4 };

// A question and its expected answer, as the missed-vocabulary review asks them.
struct QuestionPair {
  std::string question;
  std::string answer;
};

enum class TestModeKind { None, OrdinaryTest, ResultsView, MissedReview };
enum class TestTypeKind { None, MultipleChoice, TypedAnswers };
enum class DirectionKind { None, ForeignToEnglish, EnglishToForeign };

// The program-wide state, one name each. Integers start at 0, texts empty.
struct SharedState {
  // Screen
  int ColorDisplay = 0;
  std::string BlankLine;

  // Language
  int LanguageNumber = 0;
  std::string LanguageName;
  std::string LanguageExtension;

  // Navigation and error recovery
  int InFileManagement = 0;
  std::string LastMenuKey;
  FileTaskKind FileTask = FileTaskKind::Make;
  int FileQuestionActive = 0;
  std::string FileName;
  std::string FileNameField;

  // Printing
  int PrinterType = 0;

  // Word lists
  WordList TestList;
  WordList WorkingList;

  // Test settings
  int ExactChecking = 0;
  TestModeKind TestMode = TestModeKind::None;
  TestTypeKind TestType = TestTypeKind::None;
  DirectionKind Direction = DirectionKind::None;

  // Test progress
  int RemainingToForeign = 0;
  int RemainingToEnglish = 0;
  std::array<int, kListCapacity + 1> MarkToForeign{};
  std::array<int, kListCapacity + 1> MarkToEnglish{};
  int QuestionsAnswered = 0;
  int CorrectAnswers = 0;
  int ScorePercent = 0;

  // The current question
  int QuestionIndex = 0;
  std::string QuestionText;
  std::string CorrectAnswer;
  std::string GivenAnswer;
  int CorrectChoice = 0;
  std::array<std::string, 5> Choices;  // positions 1 to 4

  // Missed-vocabulary review
  std::array<QuestionPair, kListCapacity + 1> MissedToForeign;
  std::array<QuestionPair, kListCapacity + 1> MissedToEnglish;
  int MissedToForeignCount = 0;
  int MissedToEnglishCount = 0;
  std::array<int, kListCapacity + 1> PendingToForeign{};
  std::array<int, kListCapacity + 1> PendingToEnglish{};
  int PendingToForeignCount = 0;
  int PendingToEnglishCount = 0;

  // Word-list entry and editing
  WordPair PendingPair;
  int EditIndex = 0;
  WordList KeptList;  // KeptList.WordCount is the number of kept pairs
  // The pairs in the list file being made or added to, so that it is kept
  // within the capacity of a list; the file-management menu resets it.
  int ListPairCount = 0;
};

}  // namespace vocamira
