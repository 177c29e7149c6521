#pragma once

#include <optional>
#include <string_view>

#include "app/app.h"

namespace vocamira {

// Reads PRINTER.DTA at start-up into `printerType`; a missing or unreadable
// file keeps it.
void LoadPrinterSettings(FileSystem& files, int& printerType);
// The printer menu; returns to its caller. The chosen type is written to
// PRINTER.DTA, then kept in `printerType`.
void SelectPrinter(Screen& screen, FileSystem& files, NavigationState& navigation,
                   int& printerType);

// The printer type a settings file holds: its first item (leading blanks
// skipped, up to a comma or the line end), as the leading number it starts
// with (0 when none), rounded, whatever its size; past the range of an int
// it is that range's end. Nothing when the file holds no item.
std::optional<int> ParsePrinterSettings(std::string_view bytes);

}  // namespace vocamira
