#include "printing/print_job.h"

#include <array>
#include <cstdint>

namespace vocamira {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The printer types fall into three groups, each with its own codes.
struct JobCodes {
  std::string_view setUp;  // sent as one line; empty sends nothing
  std::string_view end;    // the bytes that end a job
};

// ESC 6 makes characters 128 to 159 printable on IBM and Epson printers.
constexpr JobCodes kBelowLaser{
    "\x1b"
    "6",
    "\r\n\r\n\r\n\r\n\r\n\r\n"};
// ESC ( 1 0 U selects the PC-8 symbol set; the form feed ejects the page.
constexpr JobCodes kLaser{"\x1b(10U", "\f\r\n"};
constexpr JobCodes kAboveLaser{"", ""};

constexpr int kLaserPrinter = 4;

const JobCodes& CodesFor(int printerType) {
  if (printerType < kLaserPrinter) return kBelowLaser;
  if (printerType == kLaserPrinter) return kLaser;
  return kAboveLaser;
}

struct Fold {
  std::uint8_t accented;
  char plain;
};

// Exactly the letters the accented line input produces for the four
// languages; capital accented letters pass unchanged.
constexpr Fold kFolds[] = {
    {129, 'u'}, {130, 'e'}, {131, 'a'}, {132, 'a'}, {133, 'a'}, {135, 'c'}, {136, 'e'}, {138, 'e'},
    {139, 'i'}, {140, 'i'}, {141, 'i'}, {147, 'o'}, {148, 'o'}, {149, 'o'}, {150, 'u'}, {151, 'u'},
    {160, 'a'}, {161, 'i'}, {162, 'o'}, {163, 'u'}, {164, 'n'}, {168, ' '}, {225, 'B'},
};

constexpr std::array<char, 256> FoldTable() {
  std::array<char, 256> table{};
  for (int c = 0; c < 256; ++c) table[c] = static_cast<char>(c);
  for (const Fold& fold : kFolds) table[fold.accented] = fold.plain;
  return table;
}

constexpr std::array<char, 256> kFoldTable = FoldTable();

}  // namespace

void StartPrintJob(App& app) {
  std::string_view setUp = CodesFor(app.state.PrinterType).setUp;
  if (!setUp.empty()) SendPrinterLine(app, setUp);
}

void EndPrintJob(App& app) {
  std::string_view end = CodesFor(app.state.PrinterType).end;
  if (!end.empty()) app.printer.Send(end);
  app.printer.EndJob();
}

std::string FoldAccents(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = kFoldTable[static_cast<std::uint8_t>(c)];
  return folded;
}

std::string ForeignForPrinter(const App& app, std::string_view text) {
  if (app.state.PrinterType == kPlainLetterPrinter) return FoldAccents(text);
  return std::string(text);
}

void EndPrinterLine(App& app) {
  app.printer.Send(kLineEnd);
}

void SendPrinterLine(App& app, std::string_view text) {
  app.printer.Send(text);
  EndPrinterLine(app);
}

void SendDots(App& app, int count) {
  if (count > 0) app.printer.Send(std::string(static_cast<std::size_t>(count), '.'));
}

}  // namespace vocamira
