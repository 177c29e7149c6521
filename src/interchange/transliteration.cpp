#include "interchange/transliteration.h"

#include <iconv.h>
#include <locale.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "text/cp437.h"

namespace vocamira {
namespace {

// The locale whose transliteration tables iconv reads: C.UTF-8 exists on
// every Debian system (libc-bin), and holds the neutral and the combining
// tables. The plain C locale has other, older rules ("β" "v").
constexpr const char* kLocaleName = "C.UTF-8";
constexpr const char* kTarget = "IBM437//TRANSLIT";

// The locale and the converter, made at the first use in a thread and kept
// while it lives; iconv's state is its own to each converter, so a thread
// has one.
class Transliterator {
 public:
  Transliterator() {
    locale_ = newlocale(LC_CTYPE_MASK, kLocaleName, static_cast<locale_t>(nullptr));
    if (locale_ == static_cast<locale_t>(nullptr)) return;
    iconv_t opened = iconv_open(kTarget, "UTF-8");
    // (iconv_t)-1 tells that the C library cannot convert so.
    if (reinterpret_cast<std::intptr_t>(opened) != -1) converter_ = opened;
  }
  Transliterator(const Transliterator&) = delete;
  Transliterator& operator=(const Transliterator&) = delete;
  ~Transliterator() {
    if (converter_) iconv_close(*converter_);
    if (locale_ != static_cast<locale_t>(nullptr)) freelocale(locale_);
  }

  std::optional<std::string> Convert(char32_t ch) {
    if (!converter_) return std::nullopt;
    std::string in = Utf8Encode(ch);
    std::array<char, 64> out{};
    char* inPointer = in.data();
    std::size_t inLeft = in.size();
    char* outPointer = out.data();
    std::size_t outLeft = out.size();
    // The tables are the thread's locale's when iconv converts.
    locale_t previous = uselocale(locale_);
    iconv(*converter_, nullptr, nullptr, nullptr, nullptr);
    std::size_t done = iconv(*converter_, &inPointer, &inLeft, &outPointer, &outLeft);
    uselocale(previous);
    if (done == static_cast<std::size_t>(-1) || inLeft != 0) return std::nullopt;
    std::string bytes(out.data(), outPointer);
    if (bytes.empty() || bytes == "?") return std::nullopt;
    bool printable = std::all_of(bytes.begin(), bytes.end(), [](char c) {
      auto byte = static_cast<unsigned char>(c);
      return byte >= 0x20 && byte != 0x7F;
    });
    if (!printable) return std::nullopt;
    return bytes;
  }

 private:
  locale_t locale_ = static_cast<locale_t>(nullptr);
  std::optional<iconv_t> converter_;
};

}  // namespace

std::optional<std::string> LocaleTransliteration(char32_t ch) {
  thread_local Transliterator transliterator;
  return transliterator.Convert(ch);
}

}  // namespace vocamira
