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

// The set-up line of the current printer type.
void StartPrintJob(App& app);
// The end-of-job lines of the current printer type; the job is then complete
// and goes out under the title "Vocamira: " + `what` (code page 437).
void EndPrintJob(App& app, std::string_view what);
// Hands over a job left unfinished (the set-up lines of a print question left
// with Esc) when the program ends. Returns the line to show on standard error
// once the terminal is restored, or an empty text.
std::string FinishPrinting(App& app);
// Accented letters as plain ones, for printers that cannot print them; the
// text keeps its length.
std::string FoldAccents(std::string_view text);

// A foreign-language text as the current printer type prints it: folded for
// "another type of printer" on a device or file, as it is everywhere else
// (the spooler's text job carries the accented letters as UTF-8).
std::string ForeignForPrinter(const App& app, std::string_view text);
// Sends a text from a word list as one item. Its control bytes (0-31, 127)
// go out as blanks, so a list file can never send printer commands.
void SendListText(App& app, std::string_view text);
// Sends the line end that closes every printed line.
void EndPrinterLine(App& app);
// Sends a text as one item, then the line end.
void SendPrinterLine(App& app, std::string_view text);
// A pair on one printed line, as the word list and the results print it:
// `left` from the first column, the dot leader (one item) to `rightColumn`,
// `right`, and the line end. Both texts go out by SendListText.
void SendLeaderLine(App& app, std::string_view left, int rightColumn, std::string_view right);

// The "Now printing ..." notice, shown at once while a document is sent:
// the screen in `screenColors`, the box, and `text` in `textColors`.
void ShowPrintingNotice(Screen& screen, ColorRole screenColors, ColorRole textColors, TextAt text);

}  // namespace vocamira
