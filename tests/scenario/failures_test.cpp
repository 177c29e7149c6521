// Every failure the error recovery knows, made for real where the system can
// make it: its screen, then Esc, then the screen the program goes on with, in
// the file-management branch and in the test branch.
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fixtures.h"
#include "harness.h"
#include "platform/printer_port.h"
#include "screen/boxed_screen.h"

namespace vocamira::test {
namespace {

const std::string kList = "cat,chat,dog,chien,house,maison,bird,oiseau,";

// Screens the program goes on with after the error screen.
const TextAt kFileManagementMenu{9, 30, "<1> make a new word list?"};
const TextAt kTestChooser{3, 23, "Type the name of your choice."};
const TextAt kResultsMenu{10, 30, "<1> see your results?"};

// The first text of each error screen.
const TextAt kNoListsScreen{8, 21, "There are no French vocabulary files"};
const TextAt kFileScreen{9, 18, "I can't open a file with that name or number."};
const TextAt kDiskFullScreen{9, 31, "Your disk is full."};
const TextAt kProtectedScreen{9, 27, "Your disk is write protected."};
const TextAt kDriveScreen{9, 27, "The disk drive door is open"};
const TextAt kPrinterScreen{9, 16, "Make sure that your printer is properly connected,"};

// Keys from start-up, in French.
std::vector<KeyCode> Keys(std::initializer_list<std::string> parts) {
  std::vector<KeyCode> keys = {key::Enter(), key::Char('1')};
  for (const std::string& part : parts) {
    if (part == "F1") {
      keys.push_back(key::F(1));
    } else {
      for (char c : part) keys.push_back(key::Char(c));
    }
  }
  return keys;
}

// The file-management branch and the test branch, up to their file question.
std::vector<KeyCode> LookAt(const std::string& name) {
  return Keys({"25", name, "\r"});
}
std::vector<KeyCode> TestFile(const std::string& name) {
  return Keys({"11", name, "\r"});
}

// Keeps a fault in place for the rest of a case; empty when this machine
// cannot make the fault.
using Guard = std::shared_ptr<void>;

struct FailureCase {
  const char* name;
  int code;
  // Makes the fault; `s` is ready, the program not yet started.
  std::function<Guard(Scenario& s)> arrange;
  std::vector<KeyCode> keys;
  TextAt screen;
  TextAt next;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

Guard Done() {
  return std::make_shared<int>(0);
}

Guard Nothing(Scenario&) {
  return Done();
}

Guard WithList(Scenario& s) {
  s.WriteFile("animals.frn", kList);
  return Done();
}

// Something to do once, at the first wait whose screen shows `text` on `row`
// (any screen when `text` is empty).
void AtFirstScreenShowing(Scenario& s, int row, const std::string& text,
                          const std::function<void()>& act) {
  s.terminal.onWait = [&s, row, text, act, done = false](const ScreenModel& model) mutable {
    if (done || model.RowText(row).find(text) == std::string::npos) return;
    done = true;
    act();
    (void)s;
  };
}

// The current directory is removed while the program waits at its title.
Guard DirectoryRemovedAtTheTitle(Scenario& s) {
  WithList(s);
  AtFirstScreenShowing(s, 7, "Vocamira", [&s] { std::filesystem::remove_all(s.dir()); });
  return Done();
}

// The drive stops being ready once the file question is on the screen.
Guard NotReadyAt(Scenario& s, int row, const std::string& question) {
  WithList(s);
  AtFirstScreenShowing(s, row, question, [&s] { s.app.files.SimulateNotReady(); });
  return Done();
}

Guard NoRoomForAByte(Scenario&) {
  return std::make_shared<FileSizeLimit>(0);
}

Guard ReadOnlyTmpfs(Scenario& s) {
  auto tmpfs = std::make_shared<TmpfsOver>(s.dir(), "1m");
  if (!tmpfs->mounted() || !tmpfs->MakeReadOnly()) return nullptr;
  return tmpfs;
}

Guard PrinterAt(Scenario& s, const std::string& path) {
  WithList(s);
  s.app.printer = PrinterPort::ToPath(path);
  return Done();
}

Guard RefusingSpooler(Scenario& s) {
  WithList(s);
  s.app.printer = PrinterPort::ToSpooler();
  return std::make_shared<FakeSpooler>(s.dir() / "bin", 1);
}

std::vector<FailureCase> FileManagementCases() {
  return {
      {"NoListsAtF1", 53, Nothing, Keys({"25", "F1"}), kNoListsScreen, kFileManagementMenu},
      {"NoSuchList", 53, WithList, LookAt("birds"), kFileScreen, kFileManagementMenu},
      {"ExtensionTypedToo", 64, WithList, LookAt("cats.frn"), kFileScreen, kFileManagementMenu},
      {"DirectoryRemoved", 76, DirectoryRemovedAtTheTitle, LookAt("animals"), kFileScreen,
       kFileManagementMenu},
      {"DiskFull", 61, NoRoomForAByte, Keys({"21", "birds", "\r\r", "owl\r", "hibou\r\r"}),
       kDiskFullScreen, kFileManagementMenu},
      {"WriteProtected", 70, ReadOnlyTmpfs, Keys({"21", "birds", "\r\r"}), kProtectedScreen,
       kFileManagementMenu},
      {"DriveNotReady", 71, [](Scenario& s) { return NotReadyAt(s, 10, "look at?"); },
       LookAt("animals"), kDriveScreen, kFileManagementMenu},
      {"PrinterMissing", 68,
       [](Scenario& s) { return PrinterAt(s, (s.dir() / "no" / "such" / "printer").string()); },
       Keys({"24"}), kPrinterScreen, kFileManagementMenu},
      {"DeviceFault", 25, [](Scenario& s) { return PrinterAt(s, "/dev/full"); }, Keys({"24"}),
       kPrinterScreen, kFileManagementMenu},
      {"PrinterIoError", 57, RefusingSpooler, Keys({"24", "animals", "\r"}), kPrinterScreen,
       kFileManagementMenu},
  };
}

// A test with one miss, taken before, so that its results can be printed.
void TestTaken(Scenario& s) {
  SharedState& st = s.app.state;
  const char* pairs[][2] = {
      {"cat", "chat"}, {"dog", "chien"}, {"house", "maison"}, {"bird", "oiseau"}};
  st.TestList.WordCount = 4;
  for (int i = 0; i < 4; ++i) {
    st.TestList[i] = {pairs[i][0], pairs[i][1]};
    st.test.ToForeign.Mark[static_cast<std::size_t>(i)] = AnswerMark::Right;
  }
  st.test.ToForeign.Mark[1] = AnswerMark::Missed;
  st.test.ToForeign.Remaining = 0;
  st.test.ToEnglish.Remaining = 4;
  st.test.QuestionsAnswered = 4;
  st.test.CorrectAnswers = 3;
  st.test.ScorePercent = 75;
}

// The test menu's "2", then the results menu's "2".
std::vector<KeyCode> PrintResults() {
  return Keys({"11", "22"});
}

std::vector<FailureCase> TestBranchCases() {
  return {
      {"NoListsAtF1", 53, Nothing, Keys({"11", "F1"}), kNoListsScreen, kTestChooser},
      {"NoSuchList", 53, WithList, TestFile("birds"), kFileScreen, kTestChooser},
      {"ExtensionTypedToo", 64, WithList, TestFile("cats.frn"), kFileScreen, kTestChooser},
      {"DirectoryRemoved", 76, DirectoryRemovedAtTheTitle, TestFile("animals"), kFileScreen,
       kTestChooser},
      {"DiskFullAtPrinter", 61, NoRoomForAByte, Keys({"31"}), kDiskFullScreen, kFileManagementMenu},
      {"ReadOnlyAtPrinter", 70, ReadOnlyTmpfs, Keys({"31"}), kProtectedScreen, kFileManagementMenu},
      {"DriveNotReady", 71, [](Scenario& s) { return NotReadyAt(s, 3, "Type the name"); },
       TestFile("animals"), kDriveScreen, kTestChooser},
      {"PrinterMissing", 68,
       [](Scenario& s) {
         TestTaken(s);
         return PrinterAt(s, (s.dir() / "no" / "printer").string());
       },
       PrintResults(), kPrinterScreen, kResultsMenu},
      {"DeviceFault", 25,
       [](Scenario& s) {
         TestTaken(s);
         return PrinterAt(s, "/dev/full");
       },
       PrintResults(), kPrinterScreen, kResultsMenu},
      {"PrinterIoError", 57,
       [](Scenario& s) {
         TestTaken(s);
         return RefusingSpooler(s);
       },
       PrintResults(), kPrinterScreen, kResultsMenu},
  };
}

bool Shows(const std::vector<std::string>& rows, const TextAt& t) {
  std::string text = Cp437(std::string(t.text));
  return rows.at(t.row - 1).compare(t.column - 1, text.size(), text) == 0;
}

class Failures : public ::testing::TestWithParam<FailureCase> {};

TEST_P(Failures, ScreenThenEsc) {
  const FailureCase& c = GetParam();
  Scenario s;
  Guard fault = c.arrange(s);
  if (!fault) GTEST_SKIP() << "this machine cannot make the fault (mounting needs root)";
  // Every screen waited on, as code page 437 rows, after what the case does there.
  std::vector<std::vector<std::string>> screens;
  auto arranged = s.terminal.onWait;
  s.terminal.onWait = [&](const ScreenModel& model) {
    if (arranged) arranged(model);
    std::vector<std::string> rows;
    for (int row = 1; row <= kRows; ++row) rows.push_back(model.RowText(row));
    screens.push_back(rows);
  };
  for (const KeyCode& k : c.keys) s.terminal.Type(k);
  s.terminal.Type(key::Esc());
  s.RunFromStart();
  ASSERT_FALSE(s.ended());
  ASSERT_GE(screens.size(), 2u);
  EXPECT_TRUE(Shows(screens[screens.size() - 2], c.screen))
      << "failure " << c.code << ": no \"" << c.screen.text << "\" before the Esc";
  EXPECT_TRUE(Shows(screens.back(), c.next)) << "after Esc: no \"" << c.next.text << "\"";
}

INSTANTIATE_TEST_SUITE_P(Files, Failures, ::testing::ValuesIn(FileManagementCases()),
                         [](const auto& test) { return std::string(test.param.name); });
INSTANTIATE_TEST_SUITE_P(Tests, Failures, ::testing::ValuesIn(TestBranchCases()),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace vocamira::test
