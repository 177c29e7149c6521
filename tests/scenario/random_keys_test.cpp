#include "random_keys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace vocamira::test {
namespace {

TEST(RandomKeys, TenThousandKeysOnTwoDisplays) {
  for (std::uint64_t seed : {1u, 2u}) {
    RandomRunReport report = RunRandomKeys(seed, 5000);
    EXPECT_TRUE(report.failure.empty()) << report.failure << "\nreplay with seed " << seed;
    EXPECT_EQ(report.keys, 5000);
  }
}

// The long run: `make random-keys` (VOCAMIRA_RANDOM_KEYS keys per seed).
TEST(RandomKeys, DISABLED_LongRun) {
  const char* count = std::getenv("VOCAMIRA_RANDOM_KEYS");
  long keys = count ? std::atol(count) : 1'000'000;
  for (std::uint64_t seed : {11u, 12u, 13u, 14u}) {
    RandomRunReport report = RunRandomKeys(seed, keys);
    EXPECT_EQ(report.failure, "") << "replay with seed " << seed;
    std::printf("seed %lu: %ld keys survived over %d program runs\n",
                static_cast<unsigned long>(seed), report.keys, report.programRuns);
    std::fflush(stdout);  // one line per seed as it finishes, also into a file
  }
}

}  // namespace
}  // namespace vocamira::test
