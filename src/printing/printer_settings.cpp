#include "printing/printer_settings.h"

namespace vocamira {

void LoadPrinterSettings(App&) {}
void SelectPrinter(App&) {}

}  // namespace vocamira
