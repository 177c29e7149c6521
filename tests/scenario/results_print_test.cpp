// Printing the missed vocabulary of the last test: the bytes for both
// directions and every printer type, the notice, and printer faults in the
// test branch.
#include <string>

#include "printing_support.h"
#include "results/print_results.h"
#include "results/results_menu.h"
#include "testing/test_setup.h"

namespace vocamira::test {
namespace {

// A finished French test of four pairs: pair 1 missed English to French,
// pair 2 French to English, pair 3 both ways, pair 4 right both ways. The
// English text of pair 3 holds an accented letter too.
void FrenchTestWithMisses(Scenario& s, int printerType) {
  SharedState& st = s.app.state;
  st.navigation.InFileManagement = false;
  st.PrinterType = printerType;
  st.TestList.WordCount = 4;
  st.TestList[0] = {"the coffee", "le caf\x82"};
  st.TestList[1] = {"the party", "la f\x88te"};
  st.TestList[2] = {"na\x8bve",
                    "na\x8b"
                    "f"};
  st.TestList[3] = {"the dog", "le chien"};
  for (std::size_t i = 0; i < 4; ++i) {
    st.test.ToForeign.Mark[i] = AnswerMark::Right;
    st.test.ToEnglish.Mark[i] = AnswerMark::Right;
  }
  st.test.ToForeign.Mark[0] = AnswerMark::Missed;
  st.test.ToEnglish.Mark[1] = AnswerMark::Missed;
  st.test.ToForeign.Mark[2] = AnswerMark::Missed;
  st.test.ToEnglish.Mark[2] = AnswerMark::Missed;
  st.test.QuestionsAnswered = 8;
  st.test.CorrectAnswers = 4;
  st.test.ScorePercent = 50;
}

std::string Heading() {
  return std::string(33, ' ') + "TEST RESULTS\r\n" + "\r\n" +
         "The following vocabulary was missed:\r\n" + "\r\n";
}

std::string Line(const std::string& question, const std::string& answer) {
  return question + std::string(39 - question.size(), '.') + answer + "\r\n";
}

std::string MissedLines(bool folded) {
  std::string cafe = folded ? "le cafe" : "le caf\x82";
  std::string fete = folded ? "la fete" : "la f\x88te";
  std::string naif = folded ? "naif"
                            : "na\x8b"
                              "f";
  return Line("the coffee", cafe) + Line(fete, "the party") + Line("na\x8bve", naif) +
         Line(naif, "na\x8bve");
}

struct TypeCase {
  int printerType;
  std::string setUp;
  bool folded;
  std::string end;
};

TEST(PrintTestResults, BothWaysEveryTypeByteForByte) {
  for (const TypeCase& c : {
           TypeCase{1, kEsc6Line, false, kSixLineEnds},
           TypeCase{2, kEsc6Line, false, kSixLineEnds},
           TypeCase{3, kEsc6Line, true, kSixLineEnds},
           TypeCase{4, kLaserSetUpLine, false, kLaserEnd},
           TypeCase{6, "", false, ""},
       }) {
    Scenario s;
    auto out = PrintToFile(s);
    FrenchTestWithMisses(s, c.printerType);
    s.Type({key::Char('2')});
    EXPECT_EQ(s.RunUntil({ResultsMenu}, {{TestMenu}, {ResultsMenu}}), Next{TestMenu})
        << "no key is awaited after printing";
    EXPECT_EQ(ReadBytes(out), c.setUp + Heading() + MissedLines(c.folded) + c.end)
        << "printer type " << c.printerType;
  }
}

TEST(PrintTestResults, Question39GetsNoDots) {
  Scenario s;
  auto out = PrintToFile(s);
  FrenchTestWithMisses(s, 1);
  s.app.state.TestList[0] = {std::string(39, 'e'), "f"};
  s.app.state.TestList[3] = {std::string(38, 'e'), "g"};
  s.app.state.test.ToForeign.Mark[3] = AnswerMark::Missed;
  PrintTestResults(s.app);
  std::string printed = ReadBytes(out);
  EXPECT_NE(printed.find("\r\n" + std::string(39, 'e') + "f\r\n"), std::string::npos);
  EXPECT_NE(printed.find("\r\n" + std::string(38, 'e') + ".g\r\n"), std::string::npos);
}

TEST(PrintTestResults, NoticeStaysWhilePrinting) {
  for (bool color : {true, false}) {
    Scenario s(color);
    auto out = PrintToFile(s);
    FrenchTestWithMisses(s, 1);
    bool checked = false;
    s.terminal.onShow = [&](const ScreenModel&) {
      checked = true;
      EXPECT_EQ(s.Row(10), "           ║           Now printing missed vocabulary.             ║");
      s.ExpectText(10, 24, "Now printing missed vocabulary.", color ? 15 : 0, color ? 1 : 15);
      s.ExpectColors(1, 1, 80, color ? 0 : 15, color ? 3 : 0);
      EXPECT_EQ(ReadBytes(out), kEsc6Line) << "the set-up goes before the notice";
    };
    EXPECT_EQ(PrintTestResults(s.app), Next{TestMenu});
    EXPECT_TRUE(checked);
  }
}

TEST(PrintTestResults, FaultShowsPrinterScreen) {
  for (const char* path : {"/dev/full", "no-such-dir/printer.out"}) {
    Scenario s;
    s.app.printer = PrinterPort::ToPath(path[0] == '/' ? path : (s.dir() / path).string());
    FrenchTestWithMisses(s, 1);
    s.Type({key::Char('2'), key::Esc()});
    ScreenLog seen(s);
    s.Run(Next{ResultsMenu});
    ASSERT_EQ(seen.screens.size(), 3u) << path;
    EXPECT_NE(seen.screens[1][8].find(kPrinterScreenText), std::string::npos) << path;
    EXPECT_NE(s.Row(10).find("<1> see your results?"), std::string::npos) << path;
  }
}

TEST(PrintTestResults, SpoolerGetsOneJob) {
  std::string text = std::string(33, ' ') +
                     "TEST RESULTS\n\nThe following vocabulary was missed:\n\n" + "the coffee" +
                     std::string(29, '.') + "le caf\u00e9\n" + "la f\u00eate" +
                     std::string(32, '.') + "the party\n" + "na\u00efve" + std::string(34, '.') +
                     "na\u00eff\n" + "na\u00eff" + std::string(35, '.') + "na\u00efve\n";
  struct SpoolCase {
    int printerType;
    std::string job;
    std::string options;
  };
  for (const SpoolCase& c : {
           SpoolCase{2, kEsc6Line + Heading() + MissedLines(false) + kSixLineEnds, "-o raw"},
           SpoolCase{3, text, "-o document-format=text/plain"},
       }) {
    Scenario s;
    FakeSpooler lp(s.dir() / "bin", 0);
    s.app.printer = PrinterPort::ToSpooler();
    FrenchTestWithMisses(s, c.printerType);
    EXPECT_EQ(PrintTestResults(s.app), Next{TestMenu});
    EXPECT_EQ(lp.Job(), c.job) << "printer type " << c.printerType;
    EXPECT_EQ(lp.Args(), "-t Vocamira: test results " + c.options + "\n");
  }
}

TEST(PrintTestResults, RefusedJobShowsPrinterScreen) {
  Scenario s;
  FakeSpooler lp(s.dir() / "bin", 1);
  s.app.printer = PrinterPort::ToSpooler();
  FrenchTestWithMisses(s, 1);
  s.Type({key::Char('2'), key::Esc()});
  ScreenLog seen(s);
  s.Run(Next{ResultsMenu});
  EXPECT_TRUE(seen.AnyShows(9, kPrinterScreenText));
  EXPECT_NE(s.Row(10).find("<1> see your results?"), std::string::npos);
}

}  // namespace
}  // namespace vocamira::test
