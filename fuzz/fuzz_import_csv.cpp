// Any bytes as a CSV file to import (see import_invariants.h).
#include "import_invariants.h"
#include "interchange/text_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vocamira::fuzzing::CheckImport(
      data, size, [](const std::string& bytes) { return vocamira::ReadTextTable(bytes); });
  return 0;
}
