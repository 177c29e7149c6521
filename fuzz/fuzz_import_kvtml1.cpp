// Any bytes as a KVTML 1 document to import (see import_invariants.h).
#include "import_invariants.h"
#include "interchange/kvtml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vocamira::fuzzing::CheckImport(data, size, [](const std::string& bytes) {
    return vocamira::ReadKvtml(bytes, vocamira::KvtmlVersion::One);
  });
  return 0;
}
