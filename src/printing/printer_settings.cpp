#include "printing/printer_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/failure.h"
#include "screen/boxed_screen.h"
#include "screen/key_waits.h"

namespace vocamira {
namespace {

// The reader and the writer spell the name differently; the file system
// matches names without regard to case, so both mean one file.
constexpr const char* kReadName = "printer.dta";
constexpr const char* kWriteName = "PRINTER.DTA";
// The first item is all that is read; a file this long is no settings file.
constexpr std::size_t kReadLimit = 4096;
// A number past what an int holds stands at its end: every type above 4
// prints alike, and so does every type below 3, so the printout is the one
// the number itself would give.
constexpr double kLowestType = std::numeric_limits<int>::min();
constexpr double kHighestType = std::numeric_limits<int>::max();

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The item runs from the first non-blank to a comma or the line end.
std::string_view FirstItem(std::string_view bytes) {
  std::size_t start = 0;
  while (start < bytes.size() && IsBlank(bytes[start])) ++start;
  std::size_t end = bytes.find_first_of(",\r\n", start);
  if (end == std::string_view::npos) end = bytes.size();
  return bytes.substr(start, end - start);
}

// Of an unsigned number that a double cannot hold, whether it is too large
// (else it is too small to tell from 0): the decimal order of its first
// significant digit, with the exponent added, is 0 or more.
bool IsTooLarge(std::string_view number) {
  constexpr std::int64_t kOrderBound = std::int64_t{1} << 40;  // far beyond any double
  std::int64_t order = 0;
  bool point = false, significant = false;
  std::size_t i = 0;
  for (; i < number.size() && (IsDigit(number[i]) || (number[i] == '.' && !point)); ++i) {
    if (number[i] == '.') {
      point = true;
    } else if (!significant) {
      significant = number[i] != '0';
      if (point) --order;
    } else if (!point) {
      ++order;
    }
  }
  bool hasExponent = i + 1 < number.size() && (number[i] == 'e' || number[i] == 'E');
  if (!hasExponent) return order >= 0;
  std::size_t digits = i + 1;
  bool negative = number[digits] == '-';
  if (number[digits] == '-' || number[digits] == '+') ++digits;
  std::int64_t exponent = 0;
  for (; digits < number.size() && IsDigit(number[digits]); ++digits)
    exponent = std::min(exponent * 10 + (number[digits] - '0'), kOrderBound);
  return order + (negative ? -exponent : exponent) >= 0;
}

// The leading numeric part of an item: an optional sign, digits with an
// optional decimal point, an optional exponent. 0 when it has none.
double LeadingNumber(std::string_view item) {
  bool negative = false;
  if (!item.empty() && (item[0] == '+' || item[0] == '-')) {
    negative = item[0] == '-';
    item.remove_prefix(1);
  }
  bool startsNumber = !item.empty() &&
                      (IsDigit(item[0]) || (item[0] == '.' && item.size() > 1 && IsDigit(item[1])));
  if (!startsNumber) return 0;
  double value = 0;
  auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
  if (error == std::errc::result_out_of_range) value = IsTooLarge(item) ? HUGE_VAL : 0;
  return negative ? -value : value;
}

struct MenuKey {
  char key;
  int storedType;
};

// The laser printer is listed third and the other type fourth, but their
// stored values are the other way round.
constexpr MenuKey kPrinterKeys[] = {{'1', 1}, {'2', 2}, {'3', 4}, {'4', 3}};

void DrawPrinterMenu(Screen& screen) {
  DrawBoxedScreen(screen, role::kLightMonoScreen, {5, 21, 12, 68},
                  {{7, 17, "Select an option:"},
                   {9, 27, "<1> IBM printer or symbol set."},
                   {11, 27, "<2> Epson dot matrix printer "},
                   {12, 31, "using the IBM symbol set."},
                   {14, 27, "<3> Hewlett Packard laser printer"},
                   {15, 31, "with the PC-8 (IBM) symbol set."},
                   {17, 27, "<4> another type of printer."},
                   {19, 27, "<Esc> quit."}});
}

// The chosen type, or nothing on Esc.
std::optional<int> ChoosePrinterType(Screen& screen) {
  std::uint8_t key = ChooseFromMenu(screen, "1234\x1b");
  for (const MenuKey& choice : kPrinterKeys) {
    if (key == static_cast<std::uint8_t>(choice.key)) return choice.storedType;
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> ParsePrinterSettings(std::string_view bytes) {
  std::size_t start = 0;
  while (start < bytes.size() && IsBlank(bytes[start])) ++start;
  if (start == bytes.size()) return std::nullopt;
  double rounded = std::nearbyint(LeadingNumber(FirstItem(bytes)));
  return static_cast<int>(std::clamp(rounded, kLowestType, kHighestType));
}

void LoadPrinterSettings(FileSystem& files, int& printerType) {
  std::string bytes;
  try {
    if (!files.Exists(kReadName)) return;
    bytes = files.ReadFileStart(kReadName, kReadLimit);
  } catch (const Failure&) {
    // Start-up goes on without a message, before the error recovery exists.
    return;
  }
  if (std::optional<int> type = ParsePrinterSettings(bytes)) printerType = *type;
}

void SelectPrinter(Screen& screen, FileSystem& files, NavigationState& navigation,
                   int& printerType) {
  DrawPrinterMenu(screen);
  std::optional<int> type = ChoosePrinterType(screen);
  if (!type) return;
  // No file question is open here, so a name that cannot be written gets
  // the can't-open screen, not the no-lists one.
  navigation.FileQuestionActive = false;
  // The one whole-file write: a failed write leaves the old setting in
  // place, and an existing file keeps the spelling of its name.
  files.ReplaceFile(kWriteName, std::to_string(*type) + "\r\n");
  printerType = *type;
  screen.Clear();
}

}  // namespace vocamira
