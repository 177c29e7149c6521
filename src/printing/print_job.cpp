#include "printing/print_job.h"

namespace vocamira {

void StartPrintJob(App&) {}
void EndPrintJob(App&) {}
std::string FoldAccents(std::string_view text) { return std::string(text); }

}  // namespace vocamira
