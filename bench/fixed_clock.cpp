// Loaded with LD_PRELOAD into the program for the walk: time() answers
// VOCAMIRA_FIXED_TIME (seconds since the epoch, midnight of day 0 in UTC plus
// the figure), so the questions of a test are the same in every run and in
// the in-process run that the walk's lower bound comes from.

#include <cstdlib>
#include <ctime>

extern "C" std::time_t time(std::time_t* result) {
  const char* fixed = std::getenv("VOCAMIRA_FIXED_TIME");
  std::time_t now = fixed != nullptr ? std::strtol(fixed, nullptr, 10) : 0;
  if (result != nullptr) *result = now;
  return now;
}
