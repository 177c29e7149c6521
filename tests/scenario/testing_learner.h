#pragma once

#include <functional>
#include <string>
#include <vector>

#include "harness.h"

namespace vocamira::test {

// A word list as the test holds it, with its English and foreign texts in
// code page 437.
struct TestPair {
  std::string english;
  std::string foreign;
};

// Puts the list into the TestList as a loaded list leaves it, ready for the
// direction menu: an ordinary test of French with nothing answered yet.
void LoadTestListDirectly(Scenario& s, const std::vector<TestPair>& pairs, TestTypeKind type);

// Types a reply into the answer field, the accented letters of French with
// their function keys.
void TypeFrenchAnswer(Scenario& s, const std::string& cp437);

// A user who reads each screen of the test and answers it: it types the reply
// the policy gives for the question on the screen and presses Enter at every
// prompt that leads on. Everything it saw is kept in `log`, one line per event.
class Learner {
 public:
  using Policy = std::function<std::string(const std::string& question)>;
  Learner(Scenario& s, Policy policy);

  std::vector<std::string> log;
  // The question texts in the order asked.
  std::vector<std::string> asked;
  // A text on row 10, 23 or 24 of a screen that the learner treats as one it does
  // not know, though it could go on there.
  std::string stopAt;
  // The keys typed at the screens it does not know, one group per screen;
  // when they are used up it stops there. Such a screen is logged as
  // "other |" and its row 10.
  std::vector<std::vector<KeyCode>> plan;

 private:
  void React();
  void AtOtherScreen();
  Scenario& s_;
  Policy policy_;
};

// The text asked on the question screen (row 8, from column 23, in its frame;
// as much of it as the row shows).
std::string QuestionOnScreen(const Scenario& s);

// The text of choice line `line` (1 to 4) on the question screen, as much of
// it as the row shows.
std::string ChoiceOnScreen(const Scenario& s, int line);
// The choice line (1 to 4) that shows `text` (or as much of it as the row
// shows); 0 when none does.
int LineShowing(const Scenario& s, const std::string& text);

// The answer the TestList holds for `question` (as the question screen shows
// it) in the test's direction: the answer a learner who knows the list gives.
std::string ExpectedAnswer(const Scenario& s, const std::string& question);

}  // namespace vocamira::test
