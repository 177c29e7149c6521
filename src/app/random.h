#pragma once

#include <cstdint>
#include <random>

namespace vocamira {

// The test's random generator: uniform numbers in [0, 1). The same seed
// always gives the same sequence.
class Random {
 public:
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  double Next() {
    // 53 random bits scaled into [0, 1); never 1.
    return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
  }
  // An index from 0 to count - 1, each equally likely.
  int Index(int count) { return static_cast<int>(Next() * count); }

 private:
  std::mt19937_64 engine_{0};
};

}  // namespace vocamira
