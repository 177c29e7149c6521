// The set-up and end-of-job bytes of every printer type, the folding of
// accented letters and the blanking of control bytes, as they reach a printer
// file, and the spooler's way for every printer type.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "fixtures.h"
#include "printing/print_job.h"
#include "screen/scripted_terminal.h"

namespace vocamira {
namespace {

namespace fs = std::filesystem;

class PrintJobTest : public ::testing::Test {
 protected:
  PrintJobTest() : app(terminal, true) {
    app.printer = PrinterPort::ToPath((dir / "printer.out").string());
  }

  std::string Printed() const {
    std::ifstream in(dir / "printer.out", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  ScriptedTerminal terminal;
  App app;
  test::TempDir folder{"vocamira-job"};
  const fs::path& dir = folder.path();
};

const std::string kEsc6 = "\x1b\x36\r\n";
const std::string kSixLineEnds = "\r\n\r\n\r\n\r\n\r\n\r\n";

struct JobCase {
  int printerType;
  std::string setUp;
  std::string end;
};

TEST_F(PrintJobTest, EveryTypeHasItsOwnBytes) {
  for (const JobCase& c : {
           JobCase{-3, kEsc6, kSixLineEnds},
           JobCase{0, kEsc6, kSixLineEnds},
           JobCase{1, kEsc6, kSixLineEnds},
           JobCase{2, std::string{27, 54, 13, 10}, kSixLineEnds},
           JobCase{3, kEsc6, kSixLineEnds},
           JobCase{4, std::string{27, 40, 49, 48, 85, 13, 10}, std::string{12, 13, 10}},
           JobCase{5, "", ""},
           JobCase{9, "", ""},
           JobCase{40000, "", ""},
           JobCase{-40000, kEsc6, kSixLineEnds},
           JobCase{std::numeric_limits<int>::max(), "", ""},
           JobCase{std::numeric_limits<int>::min(), kEsc6, kSixLineEnds},
       }) {
    fs::remove(dir / "printer.out");
    app.state.PrinterType = c.printerType;
    StartPrintJob(PrintJobOf(app));
    EXPECT_EQ(Printed(), c.setUp) << "set-up of printer type " << c.printerType;
    app.printer.Send("text");
    EndPrintJob(PrintJobOf(app), "animals.frn");
    EXPECT_EQ(Printed(), c.setUp + "text" + c.end) << "end of printer type " << c.printerType;
  }
}

struct FoldCase {
  std::string text;
  std::string folded;
};

TEST(FoldAccents, SmallLettersBecomePlain) {
  for (const FoldCase& c : {
           // ¿qué? and Straße
           FoldCase{"\xa8qu\x82?", " que?"},
           FoldCase{"Stra\xe1"
                    "e",
                    "StraBe"},
           FoldCase{"\x81\x82\x83\x84\x85\x87\x88\x8a\x8b\x8c\x8d", "ueaaaceeiii"},
           FoldCase{"\x93\x94\x95\x96\x97\xa0\xa1\xa2\xa3\xa4", "ooouuaioun"},
           // Capitals pass unchanged: Ü É Ä Å Ç Ñ Ö, and so do plain letters.
           FoldCase{"\x9a\x90\x8e\x8f\x80\xa5\x99", "\x9a\x90\x8e\x8f\x80\xa5\x99"},
           FoldCase{"plain, text; 123", "plain, text; 123"},
           FoldCase{"", ""},
       }) {
    EXPECT_EQ(FoldAccents(c.text), c.folded);
  }
}

TEST(FoldAccents, NoOtherByteChanges) {
  int changed = 0;
  for (int byte = 0; byte < 256; ++byte) {
    std::string one(1, static_cast<char>(byte));
    if (FoldAccents(one) != one) ++changed;
  }
  EXPECT_EQ(changed, 23);
}

// The spooler takes this type's job as UTF-8 text, which keeps the accents;
// only the byte stream to a device or file folds them.
TEST_F(PrintJobTest, OnlyOtherTypeOnADeviceFolds) {
  for (bool spooled : {false, true}) {
    if (spooled) app.printer = PrinterPort::ToSpooler();
    for (int type : {1, 2, 3, 4, 5}) {
      app.state.PrinterType = type;
      bool folded = type == 3 && !spooled;
      EXPECT_EQ(ForeignForPrinter(PrintJobOf(app), "caf\x82"), folded ? "cafe" : "caf\x82")
          << type << (spooled ? ", spooler" : ", device");
    }
  }
}

TEST_F(PrintJobTest, ControlBytesInAListsTextGoOutAsBlanks) {
  app.state.PrinterType = 1;
  // ESC E (bold on an Epson), a form feed, a bell, DEL; the accent stays.
  SendListText(PrintJobOf(app),
               "caf\x82\x1b"
               "E\f\a\x7f!");
  SendListText(PrintJobOf(app), std::string("a\0b", 3));
  EXPECT_EQ(Printed(), "caf\x82 E   !a b");
}

struct FormatCase {
  int printerType;
  SpoolFormat format;
};

TEST(SpoolFormatFor, LanguagesRawOthersText) {
  for (const FormatCase& c : {
           FormatCase{INT_MIN, SpoolFormat::Raw},
           FormatCase{-32768, SpoolFormat::Raw},
           FormatCase{0, SpoolFormat::Raw},
           FormatCase{1, SpoolFormat::Raw},
           FormatCase{2, SpoolFormat::Raw},
           FormatCase{3, SpoolFormat::Text},
           FormatCase{4, SpoolFormat::Raw},
           FormatCase{5, SpoolFormat::Text},
           FormatCase{40000, SpoolFormat::Text},
           FormatCase{INT_MAX, SpoolFormat::Text},
       }) {
    EXPECT_EQ(SpoolFormatFor(c.printerType), c.format) << "printer type " << c.printerType;
  }
}

}  // namespace
}  // namespace vocamira
