#pragma once

#include <string>
#include <string_view>

#include "app/app.h"
#include "platform/printer_port.h"
#include "screen/boxed_screen.h"

namespace vocamira {

// The printer type whose printers, fed the program's bytes, cannot print
// accented letters.
inline constexpr int kPlainLetterPrinter = 3;

// How a job of the printer type goes through the spooler: raw for the types
// that name a printer language (1, 2, 4 and any value below 1), as text for
// "another type of printer" (3) and any value above 4.
SpoolFormat SpoolFormatFor(int printerType);

// A print job: the port its bytes go to, and the printer type whose codes
// begin and end it and whose letters it prints. A small value; copies send
// to the same port.
struct PrintJob {
  PrinterPort& port;
  int printerType;
};

// The job of the program's port and the printer type chosen now.
inline PrintJob PrintJobOf(App& app) {
  return {app.printer, app.state.PrinterType};
}

// The set-up line of the job's printer type.
void StartPrintJob(PrintJob job);
// The end-of-job lines of the job's printer type; the job is then complete
// and goes out under the title "Vocamira: " + `what` (code page 437).
void EndPrintJob(PrintJob job, std::string_view what);
// Hands over a job left unfinished (the set-up lines of a print question left
// with Esc) when the program ends. Returns the line to show on standard error
// once the terminal is restored, or an empty text.
std::string FinishPrinting(PrintJob job);
// Accented letters as plain ones, for printers that cannot print them; the
// text keeps its length.
std::string FoldAccents(std::string_view text);

// A foreign-language text as the job's printer type prints it: folded for
// "another type of printer" on a device or file, as it is everywhere else
// (the spooler's text job carries the accented letters as UTF-8).
std::string ForeignForPrinter(PrintJob job, std::string_view text);
// Sends a text from a word list as one item. Its control bytes (0-31, 127)
// go out as blanks, so a list file can never send printer commands.
void SendListText(PrintJob job, std::string_view text);
// Sends the line end that closes every printed line.
void EndPrinterLine(PrintJob job);
// Sends a text as one item, then the line end.
void SendPrinterLine(PrintJob job, std::string_view text);
// A pair on one printed line, as the word list and the results print it:
// `left` from the first column, the dot leader (one item) to `rightColumn`,
// `right`, and the line end. Both texts go out by SendListText.
void SendLeaderLine(PrintJob job, std::string_view left, int rightColumn, std::string_view right);

// The "Now printing ..." notice, shown at once while a document is sent:
// the screen in `screenColors`, the box, and `text` in `textColors`.
void ShowPrintingNotice(Screen& screen, ColorRole screenColors, ColorRole textColors, TextAt text);

}  // namespace vocamira
