#pragma once

#include "shell/app.h"

namespace vocamira {

// Reads PRINTER.DTA at start-up; a missing or unreadable file keeps PrinterType.
void LoadPrinterSettings(App& app);
// The printer menu; returns to its caller.
void SelectPrinter(App& app);

}  // namespace vocamira
