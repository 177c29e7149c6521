#include "history/report.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace vocamira::history {
namespace {

std::tm TimeParts(std::int64_t seconds, bool utc) {
  std::time_t when = static_cast<std::time_t>(seconds);
  std::tm parts{};
  if (utc) {
    gmtime_r(&when, &parts);
  } else {
    localtime_r(&when, &parts);
  }
  return parts;
}

std::string Day(std::int64_t seconds) {
  std::tm parts = TimeParts(seconds, false);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
  return text;
}
std::string DayAndTime(std::int64_t seconds) {
  std::tm parts = TimeParts(seconds, false);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
  return text;
}
std::string IsoTime(std::int64_t seconds) {
  std::tm parts = TimeParts(seconds, true);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

// Columns on the terminal: one per character (the texts are those of word
// lists, letters of code page 437).
std::size_t Width(const std::string& utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string Padded(const std::string& text, std::size_t width) {
  std::size_t have = Width(text);
  return text + std::string(have < width ? width - have : 0, ' ');
}

std::string Plural(int count, const char* word) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

struct BarGlyphs {
  const char* full;
  const char* half;
};
constexpr BarGlyphs kBlocks = {"\u2588", "\u258C"};
constexpr BarGlyphs kPlain = {"#", "+"};

// Green from 80 per cent, yellow from 50, red below.
const char* ColorFor(int score) {
  return score >= 80 ? "\x1b[32m" : score >= 50 ? "\x1b[33m" : "\x1b[31m";
}

std::string Bar(int score, ReportStyle style) {
  const BarGlyphs& glyphs = style.blocks ? kBlocks : kPlain;
  int halves = (score * kBarCells * 2 + 50) / 100;
  std::string bar;
  for (int i = 0; i < halves / 2; ++i) bar += glyphs.full;
  if (halves % 2 == 1) bar += glyphs.half;
  std::string padding(static_cast<std::size_t>(kBarCells - (halves + 1) / 2), ' ');
  if (style.color && !bar.empty()) bar = ColorFor(score) + bar + "\x1b[0m";
  return bar + padding;
}

std::string Chart(const std::string& list, const std::vector<const TestRecord*>& tests, int reviews,
                  ReportStyle style) {
  std::string language = tests.empty() ? "" : tests.front()->language;
  std::string text = list;
  if (!language.empty()) text += " (" + language + ")";
  if (tests.empty()) return text + ": " + Plural(reviews, "review") + ", no test yet\n";
  int best = 0;
  for (const TestRecord* test : tests)
    best = std::max(best, ScorePercent(test->right, test->answers));
  const TestRecord& last = *tests.back();
  text += ": " + Plural(static_cast<int>(tests.size()), "test");
  if (reviews > 0) text += " and " + Plural(reviews, "review");
  text += ", " + Day(tests.front()->first) + " to " + Day(last.last) + "; last score " +
          std::to_string(ScorePercent(last.right, last.answers)) + "%, best " +
          std::to_string(best) + "%\n";
  std::size_t from = tests.size() > kRecentTests ? tests.size() - kRecentTests : 0;
  for (std::size_t i = from; i < tests.size(); ++i) {
    const TestRecord& test = *tests[i];
    int score = ScorePercent(test.right, test.answers);
    char percent[8];
    std::snprintf(percent, sizeof percent, "%3d%%", score);
    text += "  " + DayAndTime(test.first) + "  " + Bar(score, style) + " " + percent + "  " +
            std::to_string(test.right) + " of " + std::to_string(test.answers) + "\n";
  }
  return text;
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

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
      out += escaped;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string LastMissedText(const PairHistory& pair) {
  return pair.lastMissed == 0 ? "" : IsoTime(pair.lastMissed);
}

}  // namespace

std::string ProgressCharts(const std::vector<std::string>& lists,
                           const std::vector<TestRecord>& tests, ReportStyle style) {
  std::string text;
  for (const std::string& list : lists) {
    std::vector<const TestRecord*> ordinary;
    int reviews = 0;
    for (const TestRecord& test : tests) {
      if (test.list != list) continue;
      if (test.review) {
        ++reviews;
      } else {
        ordinary.push_back(&test);
      }
    }
    if (!text.empty()) text += "\n";
    text += Chart(list, ordinary, reviews, style);
  }
  return text;
}

std::vector<PairHistory> SortedByMisses(std::vector<PairHistory> pairs) {
  std::stable_sort(pairs.begin(), pairs.end(), [](const PairHistory& a, const PairHistory& b) {
    // a's share of misses above b's, without division.
    long long left = static_cast<long long>(a.totalMissed()) * b.totalAsked();
    long long right = static_cast<long long>(b.totalMissed()) * a.totalAsked();
    if (left != right) return left > right;
    if (a.totalMissed() != b.totalMissed()) return a.totalMissed() > b.totalMissed();
    return a.lastMissed > b.lastMissed;
  });
  return pairs;
}

std::string WordsTables(const std::vector<std::string>& lists,
                        const std::vector<PairHistory>& pairs) {
  std::string text;
  for (const std::string& list : lists) {
    std::vector<PairHistory> mine;
    for (const PairHistory& pair : pairs) {
      if (pair.list == list) mine.push_back(pair);
    }
    mine = SortedByMisses(std::move(mine));
    std::string language = mine.empty() ? "foreign" : mine.front().language;
    std::size_t englishWidth = Width("English");
    std::size_t foreignWidth = Width(language);
    for (const PairHistory& pair : mine) {
      englishWidth = std::max(englishWidth, Width(pair.english));
      foreignWidth = std::max(foreignWidth, Width(pair.foreign));
    }
    std::string toForeign = "to " + language;
    if (!text.empty()) text += "\n";
    text += list;
    if (!mine.empty()) text += " (" + language + ")";
    text += ": missed/asked in each direction\n";
    text += "  " + Padded("English", englishWidth) + "  " + Padded(language, foreignWidth) + "  " +
            Padded(toForeign, 11) + "  " + Padded("to English", 11) + "  last missed\n";
    for (const PairHistory& pair : mine) {
      std::string forward =
          std::to_string(pair.missed[kToForeign]) + "/" + std::to_string(pair.asked[kToForeign]);
      std::string back =
          std::to_string(pair.missed[kToEnglish]) + "/" + std::to_string(pair.asked[kToEnglish]);
      text += "  " + Padded(pair.english, englishWidth) + "  " +
              Padded(pair.foreign, foreignWidth) + "  " +
              Padded(forward, std::max<std::size_t>(11, Width(toForeign))) + "  " +
              Padded(back, 11) + "  " + (pair.lastMissed == 0 ? "-" : Day(pair.lastMissed)) + "\n";
    }
  }
  return text;
}

std::string TestsCsv(const std::vector<TestRecord>& tests) {
  std::string text = "list,language,review,started,ended,answers,right,score\r\n";
  for (const TestRecord& test : tests) {
    text += CsvField(test.list) + "," + CsvField(test.language) + "," + (test.review ? "1" : "0") +
            "," + IsoTime(test.first) + "," + IsoTime(test.last) + "," +
            std::to_string(test.answers) + "," + std::to_string(test.right) + "," +
            std::to_string(ScorePercent(test.right, test.answers)) + "\r\n";
  }
  return text;
}

std::string PairsCsv(const std::vector<PairHistory>& pairs) {
  std::string text =
      "list,language,english,foreign,asked_to_foreign,missed_to_foreign,asked_to_english,"
      "missed_to_english,last_missed\r\n";
  for (const PairHistory& pair : SortedByMisses(pairs)) {
    text += CsvField(pair.list) + "," + CsvField(pair.language) + "," + CsvField(pair.english) +
            "," + CsvField(pair.foreign) + "," + std::to_string(pair.asked[kToForeign]) + "," +
            std::to_string(pair.missed[kToForeign]) + "," + std::to_string(pair.asked[kToEnglish]) +
            "," + std::to_string(pair.missed[kToEnglish]) + "," + LastMissedText(pair) + "\r\n";
  }
  return text;
}

std::string TestsJson(const std::vector<TestRecord>& tests) {
  std::string text = "[";
  for (std::size_t i = 0; i < tests.size(); ++i) {
    const TestRecord& test = tests[i];
    text += std::string(i == 0 ? "\n" : ",\n") + "  {\"list\": " + JsonString(test.list) +
            ", \"language\": " + JsonString(test.language) +
            ", \"review\": " + (test.review ? "true" : "false") +
            ", \"started\": " + JsonString(IsoTime(test.first)) +
            ", \"ended\": " + JsonString(IsoTime(test.last)) +
            ", \"answers\": " + std::to_string(test.answers) +
            ", \"right\": " + std::to_string(test.right) +
            ", \"score\": " + std::to_string(ScorePercent(test.right, test.answers)) + "}";
  }
  return text + (tests.empty() ? "]\n" : "\n]\n");
}

std::string PairsJson(const std::vector<PairHistory>& pairs) {
  std::vector<PairHistory> sorted = SortedByMisses(pairs);
  std::string text = "[";
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const PairHistory& pair = sorted[i];
    text += std::string(i == 0 ? "\n" : ",\n") + "  {\"list\": " + JsonString(pair.list) +
            ", \"language\": " + JsonString(pair.language) +
            ", \"english\": " + JsonString(pair.english) +
            ", \"foreign\": " + JsonString(pair.foreign) +
            ", \"asked_to_foreign\": " + std::to_string(pair.asked[kToForeign]) +
            ", \"missed_to_foreign\": " + std::to_string(pair.missed[kToForeign]) +
            ", \"asked_to_english\": " + std::to_string(pair.asked[kToEnglish]) +
            ", \"missed_to_english\": " + std::to_string(pair.missed[kToEnglish]) +
            ", \"last_missed\": " +
            (pair.lastMissed == 0 ? "null" : JsonString(IsoTime(pair.lastMissed))) + "}";
  }
  return text + (sorted.empty() ? "]\n" : "\n]\n");
}

std::vector<PairHistory> MostMissed(const std::vector<PairHistory>& pairs, std::size_t limit) {
  std::vector<PairHistory> missed;
  for (const PairHistory& pair : pairs) {
    if (pair.totalMissed() > 0) missed.push_back(pair);
  }
  missed = SortedByMisses(std::move(missed));
  if (missed.size() > limit) missed.resize(limit);
  return missed;
}

std::vector<PairHistory> DuePairs(const std::vector<PairHistory>& pairs, std::int64_t today,
                                  std::size_t limit) {
  std::vector<PairHistory> due;
  for (const PairHistory& pair : pairs) {
    if (DueDay(pair) <= today) due.push_back(pair);
  }
  std::stable_sort(due.begin(), due.end(), [](const PairHistory& a, const PairHistory& b) {
    if (DueDay(a) != DueDay(b)) return DueDay(a) < DueDay(b);
    return a.box < b.box;
  });
  if (due.size() > limit) due.resize(limit);
  return due;
}

}  // namespace vocamira::history
