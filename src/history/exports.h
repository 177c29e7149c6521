#pragma once

// The history as other programs read it: CSV (RFC 4180, CR LF) and JSON, in
// UTF-8, with every field the store keeps of the tests and of the pairs and
// the memory model's state. Times are UTC in ISO 8601; a figure of the model
// is a number with at most 8 decimals, as the model rounds it; what is not
// known is empty in CSV and null in JSON (a direction never asked, the
// questions of a test recorded before they were kept).

#include <cstdint>
#include <string>
#include <vector>

#include "history/reading.h"

namespace vocamira::history {

// One row per test or review, in the order given.
std::string TestsCsv(const std::vector<TestRecord>& tests);
std::string TestsJson(const std::vector<TestRecord>& tests);
// One row per pair, the most missed first; the retrievability is that at
// `now`.
std::string PairsCsv(const std::vector<PairHistory>& pairs, std::int64_t now);
std::string PairsJson(const std::vector<PairHistory>& pairs, std::int64_t now);

// A text as a JSON string: quotes, backslashes and every control character
// escaped.
std::string JsonString(const std::string& text);

}  // namespace vocamira::history
