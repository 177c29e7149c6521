#include "printing/print_job.h"

#include <array>
#include <climits>
#include <cstdint>

#include "text/dot_leader.h"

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

// The spooler's way for each printer type: raw where the program speaks the
// printer's language, text where it does not.
struct FormatRange {
  int first;
  int last;
  SpoolFormat format;
};

constexpr FormatRange kSpoolFormats[] = {
    {INT_MIN, 2, SpoolFormat::Raw},   // IBM, Epson, and values below 1 (ESC 6)
    {3, 3, SpoolFormat::Text},        // another type of printer
    {4, 4, SpoolFormat::Raw},         // HP laser (PC-8)
    {5, INT_MAX, SpoolFormat::Text},  // values above 4, which send no codes
};

constexpr std::string_view kTitlePrefix = "Vocamira: ";
// The only job that can be left unfinished holds set-up lines alone.
constexpr std::string_view kLeftOverJob = "printer set-up";

JobTicket TicketFor(int printerType, std::string_view what) {
  return {std::string(kTitlePrefix) + std::string(what), SpoolFormatFor(printerType)};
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

SpoolFormat SpoolFormatFor(int printerType) {
  for (const FormatRange& range : kSpoolFormats) {
    if (printerType >= range.first && printerType <= range.last) return range.format;
  }
  return SpoolFormat::Raw;
}

void StartPrintJob(PrintJob job) {
  std::string_view setUp = CodesFor(job.printerType).setUp;
  if (!setUp.empty()) job.port.SendCode(std::string(setUp) + std::string(kLineEnd));
}

void EndPrintJob(PrintJob job, std::string_view what) {
  std::string_view end = CodesFor(job.printerType).end;
  if (!end.empty()) job.port.SendCode(end);
  job.port.EndJob(TicketFor(job.printerType, what));
}

std::string FinishPrinting(PrintJob job) {
  if (job.port.Finish(TicketFor(job.printerType, kLeftOverJob))) return {};
  return "vocamira: the print spooler (lp) did not answer within " +
         std::to_string(kSpoolerWaitBound.count() / 1000) +
         " seconds and was stopped; the last print job may not have been printed.";
}

std::string FoldAccents(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = kFoldTable[static_cast<std::uint8_t>(c)];
  return folded;
}

std::string ForeignForPrinter(PrintJob job, std::string_view text) {
  // Through the spooler this type's job is UTF-8 text, which today's
  // printers print letter for letter; only a device fed the bytes may lack
  // the accented ones.
  bool folds = job.printerType == kPlainLetterPrinter && !job.port.GoesToSpooler();
  return folds ? FoldAccents(text) : std::string(text);
}

void SendListText(PrintJob job, std::string_view text) {
  std::string printable(text);
  for (char& c : printable) {
    auto byte = static_cast<std::uint8_t>(c);
    if (byte < 32 || byte == 127) c = ' ';
  }
  job.port.Send(printable);
}

void EndPrinterLine(PrintJob job) {
  job.port.Send(kLineEnd);
}

void SendPrinterLine(PrintJob job, std::string_view text) {
  job.port.Send(text);
  EndPrinterLine(job);
}

void SendLeaderLine(PrintJob job, std::string_view left, int rightColumn, std::string_view right) {
  SendListText(job, left);
  std::string dots = DotLeader(left, 1, rightColumn);
  if (!dots.empty()) job.port.Send(dots);
  SendListText(job, right);
  EndPrinterLine(job);
}

void ShowPrintingNotice(Screen& screen, ColorRole screenColors, ColorRole textColors, TextAt text) {
  DrawBoxedScreen(screen, screenColors, {8, 12, 12, 68});
  screen.Colors(textColors);
  screen.PrintAt(text.row, text.column, text.text);
  screen.ShowNow();
}

}  // namespace vocamira
