// Any bytes as a KVTML document, read in place whole and with the entries of
// version 2 in parts (of a size the input's first byte chooses): both
// readings must give the same table, or refuse alike.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "interchange/kvtml.h"

namespace {

// Everything a reading gives, or its refusal, as one text.
template <typename Read>
std::string ReadingOf(Read read) {
  std::string text;
  try {
    vocamira::SourceTable table = read();
    text += table.header ? "header\n" : "\n";
    for (const vocamira::SourceColumn& column : table.columns)
      text += column.label + "|" + column.locale + "|" + column.id + "|" +
              std::to_string(static_cast<int>(column.role)) + "\n";
    for (const vocamira::SourceRow& row : table.rows) {
      text += std::to_string(row.line) + " [" + row.lesson + "]";
      for (const auto& [column, cell] : row.cells)
        text += " " + std::to_string(column) + "=" + cell;
      for (const auto& [column, entity] : row.entities)
        text += " " + std::to_string(column) + "&" + entity;
      text += "\n";
    }
  } catch (const vocamira::FormatError& error) {
    text = "refused at " + std::to_string(error.line) + ": " + error.what();
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::size_t partBytes = 1 + data[0] % 64;
  std::string document(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string copy = document;
  std::string whole = ReadingOf(
      [&] { return vocamira::ReadKvtmlInPlace(copy, vocamira::KvtmlVersion::FromDocument, 0); });
  std::string buffer = document;
  std::string inParts = ReadingOf([&] {
    return vocamira::ReadKvtmlInPlace(buffer, vocamira::KvtmlVersion::FromDocument, partBytes);
  });
  if (inParts != whole) {
    std::fprintf(stderr, "read whole:\n%s\nread in parts of %zu:\n%s\n", whole.c_str(), partBytes,
                 inParts.c_str());
    std::abort();
  }
  return 0;
}
