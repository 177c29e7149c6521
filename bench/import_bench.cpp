// The cost of an import's texts: a table of ordinary pairs, and one huge
// field, which must be refused by its length before it is converted.

#include <benchmark/benchmark.h>

#include <string>

#include "interchange/import_pairs.h"
#include "interchange/text_table.h"

namespace vocamira {
namespace {

void ImportTable(const std::string& csv, benchmark::State& state) {
  SourceTable table = ReadTextTable(csv);
  ImportSides sides = ChooseSides(table, {}).sides;
  for (auto _ : state) benchmark::DoNotOptimize(ImportPairs(table, sides));
}

// 200 pairs with accents, as a list's worth of a spreadsheet.
void ImportOrdinaryPairs(benchmark::State& state) {
  std::string csv = "English,French\n";
  for (int i = 0; i < 200; ++i)
    csv +=
        "the coffee " + std::to_string(i) + ",le caf\u00e9 cr\u00e8me " + std::to_string(i) + "\n";
  ImportTable(csv, state);
}
BENCHMARK(ImportOrdinaryPairs);

// A field of state.range(0) MB: refused at once, whatever its size.
void ImportHugeField(benchmark::State& state) {
  std::string field(static_cast<std::size_t>(state.range(0)) << 20, 'x');
  ImportTable("English,French\n" + field + ",b\n", state);
}
BENCHMARK(ImportHugeField)->Arg(1)->Arg(60);

}  // namespace
}  // namespace vocamira
