#include "history/exports.h"

#include <cstdio>
#include <optional>

#include "history/report.h"
#include "history/text_columns.h"

namespace vocamira::history {
namespace {

// One field of a row, named as the CSV heading and the JSON key name it.
struct Field {
  enum class Kind { Text, Number, Boolean, Null };
  std::string name;
  Kind kind;
  std::string value;  // the text, or the number's literal
};

Field Text(std::string name, std::string text) {
  return {std::move(name), Field::Kind::Text, std::move(text)};
}
Field Number(std::string name, long long number) {
  return {std::move(name), Field::Kind::Number, std::to_string(number)};
}
Field Boolean(std::string name, bool value) {
  return {std::move(name), Field::Kind::Boolean, value ? "1" : "0"};
}
Field Null(std::string name) {
  return {std::move(name), Field::Kind::Null, ""};
}
// A count that 0 leaves unknown.
Field Known(std::string name, int count) {
  return count > 0 ? Number(std::move(name), count) : Null(std::move(name));
}
// A time as ISO 8601 UTC; 0 is none.
Field Time(std::string name, std::int64_t seconds) {
  return seconds != 0 ? Text(std::move(name), IsoTime(seconds)) : Null(std::move(name));
}
// A figure of the model to its 8 decimals, with no zeros after the last
// digit that counts.
Field Figure(std::string name, double value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.8f", value);
  std::string literal = text;
  literal.erase(literal.find_last_not_of('0') + 1);
  if (literal.back() == '.') literal.pop_back();
  return {std::move(name), Field::Kind::Number, literal};
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string CsvValue(const Field& field) {
  return field.kind == Field::Kind::Text ? CsvField(field.value) : field.value;
}

std::string JsonValue(const Field& field) {
  switch (field.kind) {
    case Field::Kind::Text:
      return JsonString(field.value);
    case Field::Kind::Number:
      return field.value;
    case Field::Kind::Boolean:
      return field.value == "1" ? "true" : "false";
    case Field::Kind::Null:
      break;
  }
  return "null";
}

using Row = std::vector<Field>;

std::string Csv(const std::vector<Row>& rows, const Row& headings) {
  std::string text;
  for (std::size_t i = 0; i < headings.size(); ++i) text += (i == 0 ? "" : ",") + headings[i].name;
  text += "\r\n";
  for (const Row& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) text += (i == 0 ? "" : ",") + CsvValue(row[i]);
    text += "\r\n";
  }
  return text;
}

std::string Json(const std::vector<Row>& rows) {
  std::string text = "[";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    text += r == 0 ? "\n  {" : ",\n  {";
    for (std::size_t i = 0; i < rows[r].size(); ++i) {
      const Field& field = rows[r][i];
      text += (i == 0 ? "" : ", ") + JsonString(field.name) + ": " + JsonValue(field);
    }
    text += "}";
  }
  return text + (rows.empty() ? "]\n" : "\n]\n");
}

const char* TypeOf(const TestTally& tally) {
  if (tally.multipleChoice == tally.answers) return "multiple_choice";
  return tally.multipleChoice == 0 ? "typed" : "mixed";
}

Field CheckingOf(const TestTally& tally) {
  if (tally.typed() == 0) return Null("checking");
  if (tally.typedExact == tally.typed()) return Text("checking", "exact");
  return Text("checking", tally.typedExact == 0 ? "forgiving" : "mixed");
}

const char* DirectionOf(const TestTally& tally) {
  if (tally.toForeign == tally.answers) return "to_foreign";
  return tally.toForeign == 0 ? "to_english" : "both";
}

// The fields of today's rows first, in their old order, so that a program
// that reads them by position reads them still.
Row TestRow(const TestRecord& test) {
  const TestTally& tally = test.tally;
  Field leftEarly =
      test.questions() > 0 ? Boolean("left_early", test.leftEarly()) : Null("left_early");
  return {Text("list", test.list),
          Text("language", test.language),
          Boolean("review", test.review),
          Time("started", tally.first),
          Time("ended", tally.last),
          Number("answers", tally.answers),
          Number("right", tally.right),
          Number("score", test.score()),
          Text("folder", test.folder),
          Boolean("practice", test.practice),
          Text("type", TypeOf(tally)),
          CheckingOf(tally),
          Text("direction", DirectionOf(tally)),
          Known("pairs", test.pairs),
          Known("questions", test.questions()),
          leftEarly,
          Number("multiple_choice_answers", tally.multipleChoice),
          Number("typed_exact_answers", tally.typedExact),
          Number("answers_to_foreign", tally.toForeign)};
}

void AddWay(Row& row, const WayTally& way, const char* suffix, std::int64_t now) {
  std::string end = suffix;
  if (!way.memory) {
    for (const char* name : {"stability", "difficulty", "due", "retrievability", "last_asked"})
      row.push_back(Null(name + end));
  } else {
    const MemoryState& memory = *way.memory;
    row.push_back(Figure("stability" + end, memory.stability));
    row.push_back(Figure("difficulty" + end, memory.difficulty));
    row.push_back(Time("due" + end, memory.due));
    row.push_back(Figure("retrievability" + end, Retrievability(memory, now)));
    row.push_back(Time("last_asked" + end, memory.lastAnswer));
  }
  row.push_back(Time("last_missed" + end, way.lastMissed));
}

Row PairRow(const PairHistory& pair, std::int64_t now) {
  const WayTally& forward = pair.way(kToForeign);
  const WayTally& back = pair.way(kToEnglish);
  Row row = {Text("list", pair.list),
             Text("language", pair.language),
             Text("english", pair.english),
             Text("foreign", pair.foreign),
             Number("asked_to_foreign", forward.asked),
             Number("missed_to_foreign", forward.missed),
             Number("asked_to_english", back.asked),
             Number("missed_to_english", back.missed),
             Time("last_missed", pair.lastMissed()),
             Text("folder", pair.folder)};
  AddWay(row, forward, "_to_foreign", now);
  AddWay(row, back, "_to_english", now);
  return row;
}

std::vector<Row> TestRows(const std::vector<TestRecord>& tests) {
  std::vector<Row> rows;
  rows.reserve(tests.size());
  for (const TestRecord& test : tests) rows.push_back(TestRow(test));
  return rows;
}

std::vector<Row> PairRows(const std::vector<PairHistory>& pairs, std::int64_t now) {
  std::vector<Row> rows;
  rows.reserve(pairs.size());
  for (const PairHistory& pair : SortedByMisses(pairs)) rows.push_back(PairRow(pair, now));
  return rows;
}

}  // namespace

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string TestsCsv(const std::vector<TestRecord>& tests) {
  return Csv(TestRows(tests), TestRow(TestRecord{}));
}

std::string TestsJson(const std::vector<TestRecord>& tests) {
  return Json(TestRows(tests));
}

std::string PairsCsv(const std::vector<PairHistory>& pairs, std::int64_t now) {
  return Csv(PairRows(pairs, now), PairRow(PairHistory{}, now));
}

std::string PairsJson(const std::vector<PairHistory>& pairs, std::int64_t now) {
  return Json(PairRows(pairs, now));
}

}  // namespace vocamira::history
