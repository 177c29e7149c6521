#include "testing_learner.h"

#include "shell/language.h"
#include "testing/progress.h"
#include "text/cp437.h"

namespace vocamira::test {

void LoadTestListDirectly(Scenario& s, const std::vector<TestPair>& pairs, TestTypeKind type) {
  SharedState& state = s.app.state;
  SetLanguage(s.app.state.language, 1);
  state.TestList.Clear();
  for (const TestPair& pair : pairs) state.TestList.Append() = {pair.english, pair.foreign};
  int n = state.TestList.WordCount;
  state.test.ToForeign.Remaining = n;
  state.test.ToEnglish.Remaining = n;
  state.test.TestMode = TestModeKind::OrdinaryTest;
  state.test.TestType = type;
}

void TypeFrenchAnswer(Scenario& s, const std::string& cp437) {
  for (char c : cp437) {
    switch (static_cast<std::uint8_t>(c)) {
      case 130:  // é
        s.terminal.Type(key::F(5));
        break;
      case 135:  // ç
        s.terminal.Type(key::F(1));
        break;
      default:
        s.terminal.Type(KeyCode::Char(static_cast<std::uint8_t>(c)));
    }
  }
}

namespace {

std::string TrimmedRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Whether `shown` is the beginning of `text` where the row cut it.
bool ShowsTheStart(const std::string& shown, const std::string& text) {
  return !shown.empty() && shown.size() < text.size() && text.compare(0, shown.size(), shown) == 0;
}

}  // namespace

std::string QuestionOnScreen(const Scenario& s) {
  std::string row = s.app.screen.model().RowText(8).substr(22);
  return TrimmedRight(row.substr(0, row.find(static_cast<char>(186))));
}

std::string ChoiceOnScreen(const Scenario& s, int line) {
  // "<n> " from column 35, then the text up to the box's edge (a text that
  // reaches it runs on to the edge of the screen).
  std::string row = s.app.screen.model().RowText(9 + 2 * line).substr(38);
  return TrimmedRight(row.substr(0, row.find(static_cast<char>(186))));
}

int LineShowing(const Scenario& s, const std::string& text) {
  for (int line = 1; line <= 4; ++line) {
    if (ChoiceOnScreen(s, line) == text) return line;
  }
  for (int line = 1; line <= 4; ++line) {
    if (ShowsTheStart(ChoiceOnScreen(s, line), text)) return line;
  }
  return 0;
}

std::string ExpectedAnswer(const Scenario& s, const std::string& question) {
  DirectionKind direction = s.app.state.test.Direction;
  std::span<const WordPair> pairs = s.app.state.TestList.pairs();
  for (const WordPair& pair : pairs) {
    if (QuestionSide(pair, direction) == question) return AnswerSide(pair, direction);
  }
  for (const WordPair& pair : pairs) {
    if (ShowsTheStart(question, QuestionSide(pair, direction))) return AnswerSide(pair, direction);
  }
  return {};
}

Learner::Learner(Scenario& s, Policy policy) : s_(s), policy_(std::move(policy)) {
  s_.terminal.onWait = [this](const ScreenModel&) { React(); };
}

void Learner::React() {
  if (s_.terminal.keysLeft() > 0) return;
  auto has = [&](int row, const std::string& text) {
    return s_.Row(row).find(text) != std::string::npos;
  };
  std::string verdict = has(12, "right") ? "right |" : "wrong |";
  if (!stopAt.empty() && (has(10, stopAt) || has(23, stopAt) || has(24, stopAt))) {
    AtOtherScreen();
    return;
  }
  if (has(14, "Type your answer:")) {
    std::string question = QuestionOnScreen(s_);
    asked.push_back(question);
    log.push_back("ask " + Cp437ToUtf8(question));
    TypeFrenchAnswer(s_, policy_(question));
    s_.terminal.Type(key::Enter());
  } else if (has(21, "Which one do you choose?")) {
    std::string question = QuestionOnScreen(s_);
    asked.push_back(question);
    log.push_back("ask " + Cp437ToUtf8(question));
    int line = LineShowing(s_, policy_(question));
    if (line != 0) s_.terminal.Type(key::Char(static_cast<char>('0' + line)));
  } else if (has(24, "for more vocabulary")) {
    log.push_back(verdict + s_.Row(2));
    s_.terminal.Type(key::Enter());
  } else if (has(23, "You have completed all") || has(23, "You have been quizzed")) {
    log.push_back(verdict + s_.Row(2));
    log.push_back(s_.Row(23));
    log.push_back(s_.Row(24));
    s_.terminal.Type(key::Enter());
  } else {
    AtOtherScreen();
  }
}

void Learner::AtOtherScreen() {
  log.push_back("other |" + s_.Row(10));
  if (plan.empty()) return;
  for (const KeyCode& key : plan.front()) s_.terminal.Type(key);
  plan.erase(plan.begin());
}

}  // namespace vocamira::test
