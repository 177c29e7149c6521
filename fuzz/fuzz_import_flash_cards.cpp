// Any bytes as the body of a flash-card text export with HTML fields, after
// its usual headers (see import_invariants.h).
#include "import_invariants.h"
#include "interchange/text_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vocamira::fuzzing::CheckImport(data, size, [](const std::string& bytes) {
    return vocamira::ReadTextTable("#separator:tab\n#html:true\n#tags column:3\n" + bytes);
  });
  return 0;
}
