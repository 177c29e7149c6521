// Any answer against any entry: the forgiving check never fails on odd bytes,
// and it keeps the promises a learner relies on.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "testing/answer_check.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::size_t split = data[0] % size;
  std::string given(reinterpret_cast<const char*>(data) + 1, split > 0 ? split - 1 : 0);
  std::string correct(reinterpret_cast<const char*>(data) + (split > 0 ? split : 1),
                      size - (split > 0 ? split : 1));

  bool accepted = vocamira::ForgivingMatch(given, correct);
  // Capitals of a to z never count.
  Check(vocamira::ForgivingMatch(Upper(given), correct) == accepted);
  // Offering the same alternatives twice changes nothing.
  Check(vocamira::ForgivingMatch(given, correct + ";" + correct) == accepted);
  // An exact answer is always a forgiving one when the entry has no alternatives.
  if (correct.find(';') == std::string::npos) Check(vocamira::ForgivingMatch(correct, correct));
  return 0;
}
