#pragma once

#include <string>
#include <string_view>

#include "shell/app.h"

namespace vocamira {

// The printer type whose printers cannot print accented letters.
inline constexpr int kPlainLetterPrinter = 3;

// The set-up line of the current printer type.
void StartPrintJob(App& app);
// The end-of-job lines of the current printer type; the job is then complete.
void EndPrintJob(App& app);
// Accented letters as plain ones, for printers that cannot print them; the
// text keeps its length.
std::string FoldAccents(std::string_view text);

// A foreign-language text as the current printer type prints it.
std::string ForeignForPrinter(const App& app, std::string_view text);
// Sends the line end that closes every printed line.
void EndPrinterLine(App& app);
// Sends a text as one item, then the line end.
void SendPrinterLine(App& app, std::string_view text);
// Sends `count` full stops as one item; nothing when count is 0 or less.
void SendDots(App& app, int count);

}  // namespace vocamira
