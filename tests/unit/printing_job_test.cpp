// The set-up and end-of-job bytes of every printer type, and the folding of
// accented letters, as they reach a printer file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "printing/print_job.h"
#include "screen/scripted_terminal.h"

namespace vocamira {
namespace {

namespace fs = std::filesystem;

class PrintJobTest : public ::testing::Test {
 protected:
  PrintJobTest() : app(terminal, true) {
    std::string pattern = (fs::temp_directory_path() / "vocamira-job-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    app.printer = PrinterPort::ToPath((dir / "printer.out").string());
  }
  ~PrintJobTest() override { fs::remove_all(dir); }

  std::string Printed() const {
    std::ifstream in(dir / "printer.out", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  ScriptedTerminal terminal;
  App app;
  fs::path dir;
};

const std::string kEsc6 = "\x1b\x36\r\n";
const std::string kSixLineEnds = "\r\n\r\n\r\n\r\n\r\n\r\n";

struct JobCase {
  int printerType;
  std::string setUp;
  std::string end;
};

TEST_F(PrintJobTest, EveryPrinterTypeStartsAndEndsWithItsOwnBytes) {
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
    StartPrintJob(app);
    EXPECT_EQ(Printed(), c.setUp) << "set-up of printer type " << c.printerType;
    app.printer.Send("text");
    EndPrintJob(app);
    EXPECT_EQ(Printed(), c.setUp + "text" + c.end) << "end of printer type " << c.printerType;
  }
}

struct FoldCase {
  std::string text;
  std::string folded;
};

TEST(FoldAccents, AccentedSmallLettersBecomePlainOnesOfTheSameLength) {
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

TEST_F(PrintJobTest, OnlyTheOtherTypeOfPrinterGetsFoldedForeignText) {
  for (int type : {1, 2, 3, 4}) {
    app.state.PrinterType = type;
    EXPECT_EQ(ForeignForPrinter(app, "caf\x82"), type == 3 ? "cafe" : "caf\x82") << type;
  }
}

}  // namespace
}  // namespace vocamira
