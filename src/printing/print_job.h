#pragma once

#include <string>
#include <string_view>

#include "shell/app.h"

namespace vocamira {

// The set-up line of the current printer type.
void StartPrintJob(App& app);
// The end-of-job lines of the current printer type.
void EndPrintJob(App& app);
// Accented letters as plain ones, for printers that cannot print them; the
// text keeps its length.
std::string FoldAccents(std::string_view text);

}  // namespace vocamira
