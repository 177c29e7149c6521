#include "history/text_columns.h"

#include <algorithm>
#include <ctime>
#include <utility>

namespace vocamira::history {
namespace {

std::tm Parts(std::int64_t seconds, bool utc) {
  std::time_t when = static_cast<std::time_t>(seconds);
  std::tm parts{};
  if (utc) {
    gmtime_r(&when, &parts);
  } else {
    localtime_r(&when, &parts);
  }
  return parts;
}

}  // namespace

// Each format is a literal where it is used, so the compiler checks it.
std::string LocalDate(std::int64_t seconds) {
  std::tm parts = Parts(seconds, false);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
  return text;
}

std::string LocalDayAndTime(std::int64_t seconds) {
  std::tm parts = Parts(seconds, false);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &parts);
  return text;
}

std::string IsoTime(std::int64_t seconds) {
  std::tm parts = Parts(seconds, true);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
  return text;
}

std::string Plural(int count, const char* word) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

std::size_t Width(const std::string& utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string Padded(const std::string& text, std::size_t width) {
  std::size_t have = Width(text);
  return text + std::string(have < width ? width - have : 0, ' ');
}

TextColumns::TextColumns(std::vector<std::string> headings) {
  rows_.push_back(std::move(headings));
}

void TextColumns::AddRow(std::vector<std::string> texts) {
  rows_.push_back(std::move(texts));
}

std::string TextColumns::Text(const std::string& indent) const {
  std::vector<std::size_t> widths(rows_.front().size(), 0);
  for (const auto& row : rows_) {
    for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i)
      widths[i] = std::max(widths[i], Width(row[i]));
  }
  std::string text;
  for (const auto& row : rows_) {
    std::string line = indent;
    for (std::size_t i = 0; i < row.size() && i < widths.size(); ++i) {
      line += i + 1 < row.size() ? Padded(row[i], widths[i]) + "  " : row[i];
    }
    while (line.size() > indent.size() && line.back() == ' ') line.pop_back();
    text += line + "\n";
  }
  return text;
}

}  // namespace vocamira::history
