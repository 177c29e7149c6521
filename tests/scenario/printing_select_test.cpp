// The printer type on disk: read at start-up whatever the file's case, chosen
// in the printer menu, and written so that a failed write keeps the old file.
#include <signal.h>
#include <sys/resource.h>

#include <limits>
#include <string>

#include "printing/print_job.h"
#include "printing/printer_settings.h"
#include "printing_support.h"
#include "shell/menus.h"

namespace vocamira::test {
namespace {

struct LoadCase {
  const char* name;
  std::string bytes;
  int type;
};

// Blanks before the number are skipped and its range is not checked, so 7 and 0 come through as
// they are. An empty file keeps type 1, while a line of blanks counts as the number 0.
TEST(LoadPrinterSettings, ReadsNameInAnyCase) {
  for (const LoadCase& c : {
           LoadCase{"PRINTER.DTA", "4\r\n", 4},
           LoadCase{"printer.dta", "   2\r\n", 2},
           LoadCase{"Printer.Dta", "3\r\n", 3},
           LoadCase{"PRINTER.DTA", "7\r\n", 7},
           LoadCase{"PRINTER.DTA", "0\r\n", 0},
           LoadCase{"PRINTER.DTA", "", 1},
           LoadCase{"PRINTER.DTA", "  \r\n", 0},
       }) {
    Scenario s;
    s.WriteFile(c.name, c.bytes);
    s.RunFromStart();
    EXPECT_EQ(s.app.state.PrinterType, c.type) << c.name << " holding \"" << c.bytes << "\"";
    // The exact name is compared, so start-up may neither rename the file nor add a second one in
    // another case.
    EXPECT_EQ(s.Files(), std::vector<std::string>{c.name}) << "the file stays as it was";
  }
}

// A number beyond 16 bits is the type as it stands, and prints as such: a
// type above 4 sends no codes, one below 3 those of types 1 and 2.
TEST(LoadPrinterSettings, NumberBeyond16Bits) {
  struct Case {
    std::string bytes;
    int type;
    std::string job;
  };
  // 40000 and -40000 lie outside -32768 to 32767 and must not wrap round. 1e30 shows that an
  // exponent is read and that a value too large for int stops at its maximum.
  for (const Case& c : {
           Case{"40000\r\n", 40000, "text"},
           Case{"-40000\r\n", -40000, kEsc6Line + "text" + kSixLineEnds},
           Case{"1e30\r\n", std::numeric_limits<int>::max(), "text"},
       }) {
    Scenario s;
    s.WriteFile("PRINTER.DTA", c.bytes);
    s.RunFromStart();
    EXPECT_EQ(s.app.state.PrinterType, c.type) << c.bytes;
    auto out = PrintToFile(s);
    StartPrintJob(PrintJobOf(s.app));
    // The text goes between start and end, so the file also shows what both ends of a job add:
    // nothing above type 4, a set-up line and six line ends for -40000.
    s.app.printer.Send("text");
    EndPrintJob(PrintJobOf(s.app), "test");
    EXPECT_EQ(ReadBytes(out), c.job) << c.bytes;
  }
}

TEST(LoadPrinterSettings, WithoutAFileTypeIs1) {
  Scenario s;
  s.RunFromStart();
  EXPECT_EQ(s.app.state.PrinterType, 1);
  EXPECT_TRUE(s.Files().empty());
  EXPECT_NE(s.Row(7).find("Vocamira 2.0"), std::string::npos) << "start-up goes on quietly";
}

TEST(LoadPrinterSettings, AnUnreadableFileKeepsType1) {
  Scenario s;
  // A directory under the settings name is found like the file but cannot be read as one, even by
  // a user whom file permissions do not stop.
  std::filesystem::create_directory(s.dir() / "printer.dta");
  s.RunFromStart();
  EXPECT_EQ(s.app.state.PrinterType, 1);
  EXPECT_NE(s.Row(7).find("Vocamira 2.0"), std::string::npos);
}

// Element 0 is screen row 1: the four empty strings put the top of the box on row 5 and "Select an
// option:" on row 7, column 17, where the colour check looks for it.
const std::vector<std::string> kPrinterMenu = {
    "",
    "",
    "",
    "",
    "           ╔═══════════════════════════════════════════════════════╗",
    "           ║                                                       ║",
    "           ║    Select an option:                                  ║",
    "           ║                                                       ║",
    "           ║              <1> IBM printer or symbol set.           ║",
    "           ║                                                       ║",
    "           ║              <2> Epson dot matrix printer             ║",
    "           ║                  using the IBM symbol set.            ║",
    "           ║                                                       ║",
    "           ║              <3> Hewlett Packard laser printer        ║",
    "           ║                  with the PC-8 (IBM) symbol set.      ║",
    "           ║                                                       ║",
    "           ║              <4> another type of printer.             ║",
    "           ║                                                       ║",
    "           ║              <Esc> quit.                              ║",
    "           ║                                                       ║",
    "           ╚═══════════════════════════════════════════════════════╝",
};

bool AtMainMenu(const Scenario& s) {
  return s.Row(13).find("<3> select a printer?") != std::string::npos;
}

TEST(SelectPrinter, MenuOnColourAndMonochrome) {
  for (bool color : {true, false}) {
    Scenario s(color);
    // The single key opens the printer menu from the main menu. With no key left the run ends
    // there, and the menu is still on the screen for the checks.
    s.Type({key::Char('3')});
    s.Run(Next{MainMenu});
    s.ExpectScreen(kPrinterMenu);
    s.ExpectColors(1, 1, 80, color ? 15 : 0, color ? 3 : 15);
    s.ExpectText(7, 17, "Select an option:", color ? 15 : 0, color ? 1 : 15);
    EXPECT_FALSE(s.app.screen.model().cursorVisible());
  }
}

struct ChoiceCase {
  char key;
  std::string stored;
  int type;
};

// Keys 3 and 4 are crossed against the stored number: key 3, the laser printer, stores 4, and key
// 4, another type, stores 3. Code that handles the type must use the stored number and not the
// key.
TEST(SelectPrinter, EveryKeyStoresItsType) {
  for (const ChoiceCase& c : {
           ChoiceCase{'1', "1\r\n", 1},
           ChoiceCase{'2', "2\r\n", 2},
           ChoiceCase{'3', "4\r\n", 4},
           ChoiceCase{'4', "3\r\n", 3},
       }) {
    Scenario s;
    // For key 1 the type is the same before and after, so there the written file is what proves
    // the choice.
    s.app.state.PrinterType = 1;
    // Keys the menu does not take are ignored.
    s.Type({key::Char('3'), key::Char('5'), key::Enter(), key::F(1), key::Char(c.key)});
    s.Run(Next{MainMenu});
    EXPECT_EQ(s.ReadFile("PRINTER.DTA"), c.stored) << "key " << c.key;
    EXPECT_EQ(s.app.state.PrinterType, c.type) << "key " << c.key;
    EXPECT_TRUE(AtMainMenu(s));
    EXPECT_EQ(s.Files(), std::vector<std::string>{"PRINTER.DTA"}) << "no file is left behind";
  }
}

TEST(SelectPrinter, ChosenTypeDecidesNextJob) {
  Scenario s;
  s.app.state.PrinterType = 1;
  auto out = PrintToFile(s);
  s.Type({key::Char('3'), key::Char('3')});
  s.Run(Next{MainMenu});
  // The job starts without a new start-up in between, so the menu must have changed the type in
  // memory as well as in the file. The job is not ended, which leaves the set-up line as the whole
  // output.
  StartPrintJob(PrintJobOf(s.app));
  EXPECT_EQ(ReadBytes(out), kLaserSetUpLine);
}

TEST(SelectPrinter, EscLeavesFileAndTypeAsTheyWere) {
  Scenario s;
  s.WriteFile("PRINTER.DTA", "2\r\n");
  // The run enters at the main menu and not at start-up, so the type is set by hand to agree with
  // the file.
  s.app.state.PrinterType = 2;
  s.Type({key::Char('3'), key::Esc()});
  s.Run(Next{MainMenu});
  EXPECT_EQ(s.ReadFile("PRINTER.DTA"), "2\r\n");
  EXPECT_EQ(s.app.state.PrinterType, 2);
  EXPECT_TRUE(AtMainMenu(s));
}

TEST(SelectPrinter, ExistingFileKeepsItsCase) {
  Scenario s;
  s.WriteFile("printer.dta", "1\r\n");
  s.Type({key::Char('3'), key::Char('4')});
  s.Run(Next{MainMenu});
  // Where file names are case-sensitive, a write to "PRINTER.DTA" would leave two settings files;
  // the list of names shows that the existing one was replaced.
  EXPECT_EQ(s.Files(), std::vector<std::string>{"printer.dta"});
  EXPECT_EQ(s.ReadFile("printer.dta"), "3\r\n");
}

// A file-size limit of 0 bytes makes every write fail as a full disk does.
class NoRoomForFiles {
 public:
  NoRoomForFiles() {
    getrlimit(RLIMIT_FSIZE, &old_);
    // A write beyond the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write return an error instead, so this must come before the limit is set.
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit none = old_;
    // Just the soft limit drops. The hard limit stays, so the destructor can raise the soft one
    // again without special rights.
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
  }
  // The limit goes back before the signal handler, so a write in between cannot end the process.
  ~NoRoomForFiles() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  sighandler_t oldHandler_;
};

TEST(SelectPrinter, FailedWriteKeepsOldFile) {
  Scenario s;
  s.WriteFile("PRINTER.DTA", "2\r\n");
  s.app.state.PrinterType = 2;
  s.Type({key::Char('3'), key::Char('1'), key::Esc()});
  // The disk-full screen is gone by the end of the run, because Esc leaves it, so the screens are
  // recorded on the way.
  ScreenLog seen(s);
  {
    // The limit holds for the whole process, so the block keeps it to the run itself: the old file
    // is written before it and the checks come after.
    NoRoomForFiles full;
    s.Run(Next{MainMenu});
  }
  EXPECT_TRUE(seen.AnyShows(9, "Your disk is full."));
  EXPECT_NE(s.Row(15).find("<4> print a word list?"), std::string::npos)
      << "the disk-full screen leads to the file-management menu";
  EXPECT_EQ(s.ReadFile("PRINTER.DTA"), "2\r\n");
  // Key 1 was taken, yet the type stays 2: memory follows the file and changes just when the write
  // succeeds.
  EXPECT_EQ(s.app.state.PrinterType, 2);
  EXPECT_EQ(s.Files(), std::vector<std::string>{"PRINTER.DTA"}) << "no new file is left behind";
}

}  // namespace
}  // namespace vocamira::test
