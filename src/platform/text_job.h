#pragma once

#include <string>
#include <string_view>

namespace vocamira {

// Printer output as the spooler's text route takes it. The printed documents
// are code page 437 lines ending in CR LF; a spooler that lays text out for
// today's printers wants UTF-8 lines ending in LF. So:
// - every byte 128 to 255 becomes its UTF-8 character (a letter the document
//   has already folded stays folded);
// - each CR LF becomes one LF;
// - every other control byte (0-31 and 127, a CR or LF on its own included)
//   becomes a blank, so a text job can carry no printer command.
// The text has as many characters as the input has bytes, less one per
// line end.
std::string ToSpoolerText(std::string_view printerLines);

}  // namespace vocamira
