#pragma once

#include <cstdint>
#include <string>

namespace vocamira::test {

struct RandomRunReport {
  long keys = 0;
  int programRuns = 0;
  std::string failure;  // empty when every property held
};

// Drives the whole program with `keyCount` random keys from `seed`, in a fresh
// directory of odd word lists, checking after every key that the program
// waits on a screen with the cursor inside the 25x80 cells, that nothing
// outside the directory is touched, that lists the program did not save stay
// byte-identical and that whatever it wrote reads back.
RandomRunReport RunRandomKeys(std::uint64_t seed, long keyCount);

// A list the program wrote reads back whole, within the capacity of a list.
bool ListReadsBack(const std::string& bytes);

}  // namespace vocamira::test
