// Printing a word list from the file-management menu: the bytes that reach
// the printer for every printer type, the set-up sent at every drawing of the
// question, the notice on the screen, and the printer faults.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "printing/print_list.h"
#include "printing_support.h"
#include "shell/menus.h"

namespace vocamira::test {
namespace {

// Three French pairs; the English text of the third and the foreign texts of
// the second and third hold accented letters.
const std::string kAnimals =
    "dog,chien,"
    "the coffee,le caf\x82,"
    "na\x8bve,na\x8b"
    "f,";

void FrenchFileManagement(Scenario& s, int printerType) {
  s.app.state.language.LanguageNumber = 1;
  s.app.state.language.LanguageName = "French";
  s.app.state.language.LanguageExtension = ".frn";
  s.app.state.navigation.InFileManagement = true;
  s.app.state.PrinterType = printerType;
  s.WriteFile("animals.frn", kAnimals);
}

// The printed list of kAnimals between the set-up and the end of the job.
std::string AnimalsDocument(bool folded) {
  return std::string(25, ' ') + "Vocabulary List for  animals.frn\r\n" + std::string(23, ' ') +
         std::string(34, '=') + "\r\n" + "\r\n\r\n\r\n" + "dog" + std::string(37, '.') +
         "chien\r\n" + "the coffee" + std::string(30, '.') + (folded ? "le cafe" : "le caf\x82") +
         "\r\n" + "na\x8bve" + std::string(35, '.') +
         (folded ? "naif"
                 : "na\x8b"
                   "f") +
         "\r\n";
}

bool AtFileManagementMenu(const Scenario& s) {
  return s.Row(15).find("<4> print a word list?") != std::string::npos;
}

struct TypeCase {
  int printerType;
  std::string setUp;
  bool folded;
  std::string end;
};

TEST(PrintWordList, EveryPrinterTypeByteForByte) {
  for (const TypeCase& c : {
           TypeCase{1, kEsc6Line, false, kSixLineEnds},
           TypeCase{2, kEsc6Line, false, kSixLineEnds},
           TypeCase{3, kEsc6Line, true, kSixLineEnds},
           TypeCase{4, kLaserSetUpLine, false, kLaserEnd},
           TypeCase{5, "", false, ""},
       }) {
    Scenario s;
    FrenchFileManagement(s, c.printerType);
    auto out = PrintToFile(s);
    s.TypeText("animals");
    s.Type({key::Enter()});
    ASSERT_TRUE(s.Run(Next{PrintWordList}));
    EXPECT_EQ(ReadBytes(out), c.setUp + AnimalsDocument(c.folded) + c.end)
        << "printer type " << c.printerType;
    EXPECT_TRUE(AtFileManagementMenu(s)) << "the file-management menu follows at once";
  }
}

TEST(PrintWordList, ForeignTextAtColumn41) {
  Scenario s;
  FrenchFileManagement(s, 1);
  s.WriteFile("long.frn", std::string(40, 'e') + ",f," + std::string(39, 'e') + ",g,");
  auto out = PrintToFile(s);
  s.TypeText("long");
  s.Type({key::Enter()});
  s.Run(Next{PrintWordList});
  std::string printed = ReadBytes(out);
  EXPECT_NE(printed.find("\r\n" + std::string(40, 'e') + "f\r\n"), std::string::npos);
  EXPECT_NE(printed.find("\r\n" + std::string(39, 'e') + ".g\r\n"), std::string::npos);
}

TEST(PrintWordList, EmptyListPrintsHeadingAndEnd) {
  Scenario s;
  FrenchFileManagement(s, 2);
  s.WriteFile("empty.frn", "");
  auto out = PrintToFile(s);
  s.TypeText("empty");
  s.Type({key::Enter()});
  s.Run(Next{PrintWordList});
  EXPECT_EQ(ReadBytes(out), kEsc6Line + std::string(25, ' ') +
                                "Vocabulary List for  empty.frn\r\n" + std::string(23, ' ') +
                                std::string(34, '=') + "\r\n\r\n\r\n\r\n" + kSixLineEnds);
}

TEST(PrintWordList, SetUpAtEachDrawing) {
  Scenario s;
  FrenchFileManagement(s, 4);
  auto out = PrintToFile(s);
  // A ninth character redraws the question; so does leaving the listing.
  s.TypeText("abcdefghi");
  s.Type({key::F(1), key::Esc()});
  s.TypeText("animals");
  s.Type({key::Enter()});
  s.Run(Next{PrintWordList});
  EXPECT_EQ(ReadBytes(out), kLaserSetUpLine + kLaserSetUpLine + kLaserSetUpLine +
                                AnimalsDocument(false) + kLaserEnd);
}

TEST(PrintWordList, EscAtTheQuestion) {
  Scenario s;
  FrenchFileManagement(s, 1);
  auto out = PrintToFile(s);
  s.Type({key::Esc()});
  ScreenLog seen(s);
  s.Run(Next{PrintWordList});
  EXPECT_EQ(ReadBytes(out), kEsc6Line);
  EXPECT_TRUE(seen.AnyShows(10, "Which file do you want to print?"));
  EXPECT_TRUE(AtFileManagementMenu(s));
}

TEST(PrintWordList, NoticeShownWhilePrinting) {
  Scenario s;
  FrenchFileManagement(s, 1);
  PrintToFile(s);
  std::vector<std::string> notice;
  s.terminal.onShow = [&](const ScreenModel&) {
    if (s.Row(10).find("Now printing") != std::string::npos) notice = s.Rows();
  };
  s.TypeText("animals");
  s.Type({key::Enter()});
  s.Run(Next{PrintWordList});
  ASSERT_FALSE(notice.empty()) << "the notice was never shown";
  EXPECT_EQ(notice[7], "           ╔═══════════════════════════════════════════════════════╗");
  EXPECT_EQ(notice[9], "           ║               Now printing animals.frn                ║");
  EXPECT_EQ(notice[11], "           ╚═══════════════════════════════════════════════════════╝");
}

TEST(PrintWordList, TheNoticeColours) {
  for (bool color : {true, false}) {
    Scenario s(color);
    FrenchFileManagement(s, 1);
    PrintToFile(s);
    bool checked = false;
    s.terminal.onShow = [&](const ScreenModel&) {
      if (checked || s.Row(10).find("Now printing") == std::string::npos) return;
      checked = true;
      if (color) {
        s.ExpectText(10, 28, "Now printing animals.frn", 15, 1);
        s.ExpectColors(1, 1, 80, 15, 3);
      } else {
        s.ExpectText(10, 28, "Now printing animals.frn", 0, 1);
        s.ExpectColors(1, 1, 80, 0, 15);
      }
    };
    s.TypeText("animals");
    s.Type({key::Enter()});
    s.Run(Next{PrintWordList});
    EXPECT_TRUE(checked);
  }
}

struct FaultCase {
  const char* what;
  std::string path;  // relative paths are taken in the scenario's directory
};

TEST(PrintWordList, PrinterFaultShowsPrinterScreen) {
  for (const FaultCase& c : {
           FaultCase{"a full device", "/dev/full"},
           FaultCase{"a path in a missing directory", "no-such-dir/printer.out"},
       }) {
    Scenario s;
    FrenchFileManagement(s, 1);
    s.app.printer = PrinterPort::ToPath(c.path[0] == '/' ? c.path : (s.dir() / c.path).string());
    s.Type({key::Esc()});
    ScreenLog seen(s);
    s.Run(Next{PrintWordList});
    ASSERT_FALSE(seen.screens.empty());
    EXPECT_NE(seen.screens[0][8].find(kPrinterScreenText), std::string::npos) << c.what;
    EXPECT_TRUE(AtFileManagementMenu(s)) << c.what;
  }
}

// kAnimals as a text job takes it: UTF-8 lines ending in LF.
std::string AnimalsText() {
  return std::string(25, ' ') + "Vocabulary List for  animals.frn\n" + std::string(23, ' ') +
         std::string(34, '=') + "\n\n\n\n" + "dog" + std::string(37, '.') + "chien\n" +
         "the coffee" + std::string(30, '.') + "le caf\u00e9\n" + "na\u00efve" +
         std::string(35, '.') + "na\u00eff\n";
}

struct SpoolCase {
  int printerType;
  std::string job;
  std::string options;
};

TEST(PrintWordList, SpoolerRawOrText) {
  for (const SpoolCase& c : {
           SpoolCase{0, kEsc6Line + AnimalsDocument(false) + kSixLineEnds, "-o raw"},
           SpoolCase{2, kEsc6Line + AnimalsDocument(false) + kSixLineEnds, "-o raw"},
           SpoolCase{4, kLaserSetUpLine + AnimalsDocument(false) + kLaserEnd, "-o raw"},
           // The text job carries the accents: only a device's bytes fold them.
           SpoolCase{3, AnimalsText(), "-o document-format=text/plain"},
           SpoolCase{5, AnimalsText(), "-o document-format=text/plain"},
       }) {
    Scenario s;
    FrenchFileManagement(s, c.printerType);
    FakeSpooler lp(s.dir() / "bin", 0);
    s.app.printer = PrinterPort::ToSpooler();
    s.TypeText("animals");
    s.Type({key::Enter()});
    s.Run(Next{PrintWordList});
    EXPECT_EQ(lp.Job(), c.job) << "printer type " << c.printerType;
    EXPECT_EQ(lp.Args(), "-t Vocamira: animals.frn " + c.options + "\n");
    EXPECT_TRUE(AtFileManagementMenu(s));
  }
}

// A list whose texts hold printer commands: ESC E (bold), a form feed, a
// bell. On every route they arrive as blanks.
TEST(PrintWordList, ControlBytesPrintAsBlanks) {
  const std::string hostile =
      "bold\x1b"
      "E,gras\x1b"
      "E,page\f,feuille\a,";
  const std::string lines = std::string("bold E") + std::string(34, '.') + "gras E\r\n" + "page " +
                            std::string(35, '.') + "feuille \r\n";
  const std::string heading = std::string(25, ' ') + "Vocabulary List for  hostile.frn\r\n" +
                              std::string(23, ' ') + std::string(34, '=') + "\r\n\r\n\r\n\r\n";
  for (int printerType : {1, 3}) {
    for (bool spooled : {false, true}) {
      Scenario s;
      FrenchFileManagement(s, printerType);
      s.WriteFile("hostile.frn", hostile);
      std::optional<FakeSpooler> lp;
      std::filesystem::path out;
      if (spooled) {
        lp.emplace(s.dir() / "bin", 0);
        s.app.printer = PrinterPort::ToSpooler();
      } else {
        out = PrintToFile(s);
      }
      s.TypeText("hostile");
      s.Type({key::Enter()});
      s.Run(Next{PrintWordList});
      std::string printed = spooled ? lp->Job() : ReadBytes(out);
      std::string expected = kEsc6Line + heading + lines + kSixLineEnds;
      if (spooled && printerType == 3) {
        expected = heading + lines;
        for (std::size_t at; (at = expected.find('\r')) != std::string::npos;)
          expected.erase(at, 1);
      }
      EXPECT_EQ(printed, expected)
          << "printer type " << printerType << (spooled ? ", spooler" : "");
    }
  }
}

TEST(PrintWordList, SilentSpoolerShowsPrinterScreen) {
  Scenario s;
  FrenchFileManagement(s, 2);
  SpoolerThatNeverEnds lp(s.dir() / "bin");
  s.app.printer = PrinterPort::ToSpooler(std::chrono::milliseconds(300));
  s.TypeText("animals");
  s.Type({key::Enter(), key::Esc()});
  ScreenLog seen(s);
  s.Run(Next{PrintWordList});
  EXPECT_TRUE(seen.AnyShows(9, kPrinterScreenText));
  EXPECT_TRUE(AtFileManagementMenu(s));
  EXPECT_TRUE(KilledAndGone(lp.Pids().first));
}

// The lists folder is the current directory; an `lp` placed there is never
// run, whatever relative entries PATH has.
TEST(PrintWordList, AnLpAmongTheListsIsNeverRun) {
  Scenario s;
  FrenchFileManagement(s, 2);
  s.WriteFile("lp", "#!/bin/sh\n: > ran\n");
  chmod((s.dir() / "lp").c_str(), 0755);
  ScopedEnv path("PATH", ".::" + (s.dir() / "nothing-here").string());
  s.app.printer = PrinterPort::ToSpooler();
  s.TypeText("animals");
  s.Type({key::Enter(), key::Esc()});
  ScreenLog seen(s);
  s.Run(Next{PrintWordList});
  EXPECT_TRUE(seen.AnyShows(9, kPrinterScreenText)) << "no spooler: the printer screen";
  EXPECT_FALSE(s.Exists("ran"));
}

// The set-up lines of a print question left with Esc are handed over when
// the program ends; a spooler that does not take them in time is reported
// for standard error, and the program still ends as the user asked.
TEST(PrintWordList, SilentSpoolerAtTheEndNoted) {
  for (bool answers : {true, false}) {
    Scenario s;
    std::optional<FakeSpooler> lp;
    std::optional<SpoolerThatNeverEnds> hanging;
    if (answers) {
      lp.emplace(s.dir() / "bin", 0);
    } else {
      hanging.emplace(s.dir() / "bin");
    }
    s.app.printer = PrinterPort::ToSpooler(std::chrono::milliseconds(300));
    s.Type({key::Enter(), key::Char('1'), key::Char('2'), key::Char('4'), key::Esc(), key::Esc(),
            key::Esc(), key::Esc()});
    s.RunFromStart();
    EXPECT_TRUE(s.ended());
    EXPECT_EQ(s.app.exitStatus, 0);
    if (answers) {
      EXPECT_EQ(lp->Job(), kEsc6Line);
      EXPECT_EQ(lp->Args(), "-t Vocamira: printer set-up -o raw\n");
      EXPECT_EQ(s.app.closingNote, "");
    } else {
      EXPECT_EQ(s.app.closingNote,
                "vocamira: the print spooler (lp) did not answer within 5 seconds and was "
                "stopped; the last print job may not have been printed.");
    }
  }
}

TEST(PrintWordList, RefusedOrMissingSpooler) {
  for (int exitStatus : {1, -1}) {
    Scenario s;
    FrenchFileManagement(s, 1);
    std::optional<FakeSpooler> lp;
    std::optional<ScopedEnv> noPath;
    if (exitStatus >= 0) {
      lp.emplace(s.dir() / "bin", exitStatus);
    } else {
      noPath.emplace("PATH", (s.dir() / "nothing-here").string());
    }
    s.app.printer = PrinterPort::ToSpooler();
    s.TypeText("animals");
    s.Type({key::Enter(), key::Esc()});
    ScreenLog seen(s);
    s.Run(Next{PrintWordList});
    EXPECT_TRUE(seen.AnyShows(9, kPrinterScreenText)) << "exit status " << exitStatus;
    EXPECT_TRUE(AtFileManagementMenu(s));
  }
}

}  // namespace
}  // namespace vocamira::test
