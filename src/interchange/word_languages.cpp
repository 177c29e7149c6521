#include "interchange/word_languages.h"

#include <iconv.h>
#include <sys/stat.h>
#include <utf8proc.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <hunspell.hxx>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "interchange/languages.h"
#include "interchange/unicode_text.h"

namespace vocamira {
namespace {

// The dictionaries' file names for each language, the most common first
// (Debian installs en_US, fr, de_DE, it_IT and es_ES).
constexpr std::array<std::array<std::string_view, 5>, kJudgedLocales.size()> kDictionaryNames = {{
    {"en_US", "en_GB", "en_CA", "en_AU", "en"},
    {"fr_FR", "fr", "fr_BE", "fr_CA", "fr_CH"},
    {"de_DE", "de_DE_frami", "de_AT", "de_CH", "de"},
    {"it_IT", "it_CH", "it", "", ""},
    {"es_ES", "es", "es_MX", "es_AR", ""},
}};

constexpr std::array<std::string_view, kJudgedLocales.size()> kDebianPackages = {
    "hunspell-en-us", "hunspell-fr", "hunspell-de-de", "hunspell-it", "hunspell-es"};

// No word of a vocabulary list comes near this; a longer one is no word.
constexpr std::size_t kLongestWord = 64;
// The words looked up are found in the start of a text, so much of it.
constexpr std::size_t kLookedBytes = 1024;

// The start of a text, cut where a character begins.
std::string_view Start(std::string_view text) {
  if (text.size() <= kLookedBytes) return text;
  std::size_t cut = kLookedBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut);
}

bool IsFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The iconv name of a dictionary's SET ("ISO8859-1", "microsoft-cp1251").
std::string IconvName(const std::string& set) {
  constexpr std::string_view kMicrosoft = "microsoft-";
  if (set.starts_with(kMicrosoft)) return set.substr(kMicrosoft.size());
  return set;
}

bool IsUtf8Name(std::string set) {
  for (char& c : set) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return set == "UTF-8" || set == "UTF8";
}

// One Hunspell dictionary, with the conversion of UTF-8 words to its
// encoding when that is another.
class Dictionary {
 public:
  Dictionary(const std::string& aff, const std::string& dic) : hunspell_(aff.c_str(), dic.c_str()) {
    std::string set = hunspell_.get_dict_encoding();
    if (!IsUtf8Name(set)) {
      iconv_t opened = ::iconv_open(IconvName(set).c_str(), "UTF-8");
      // A dictionary of an encoding iconv does not know knows no word.
      if (reinterpret_cast<std::intptr_t>(opened) == -1) {
        unusable_ = true;
      } else {
        converter_ = opened;
      }
    }
  }
  ~Dictionary() {
    if (converter_) ::iconv_close(*converter_);
  }
  Dictionary(const Dictionary&) = delete;
  Dictionary& operator=(const Dictionary&) = delete;

  bool Knows(const std::string& utf8) {
    if (unusable_) return false;
    if (!converter_) return hunspell_.spell(utf8);
    std::optional<std::string> word = Converted(utf8);
    return word && hunspell_.spell(*word);
  }

 private:
  // The word in the dictionary's encoding; nullopt when it has a character
  // the encoding lacks.
  std::optional<std::string> Converted(const std::string& utf8) {
    std::string in = utf8;
    std::string out(in.size() * 4 + 4, '\0');
    char* from = in.data();
    std::size_t fromLeft = in.size();
    char* to = out.data();
    std::size_t toLeft = out.size();
    ::iconv(*converter_, nullptr, nullptr, nullptr, nullptr);
    if (::iconv(*converter_, &from, &fromLeft, &to, &toLeft) == static_cast<std::size_t>(-1))
      return std::nullopt;
    out.resize(out.size() - toLeft);
    return out;
  }

  Hunspell hunspell_;
  std::optional<iconv_t> converter_;  // none: the dictionary is of UTF-8
  bool unusable_ = false;
};

// Each dictionary is loaded once for the process (a few tens of
// milliseconds and megabytes each), by the path of its .aff file.
Dictionary* Loaded(const std::string& aff, const std::string& dic) {
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<Dictionary>> loaded;
  std::lock_guard<std::mutex> lock(mutex);
  std::unique_ptr<Dictionary>& entry = loaded[aff + '\n' + dic];
  if (!entry) entry = std::make_unique<Dictionary>(aff, dic);
  return entry.get();
}

std::u32string CodePoints(std::string_view utf8) {
  std::u32string out;
  const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
  auto left = static_cast<utf8proc_ssize_t>(utf8.size());
  while (left > 0) {
    utf8proc_int32_t ch = 0;
    utf8proc_ssize_t used = utf8proc_iterate(bytes, left, &ch);
    if (used <= 0) {
      ++bytes;
      --left;
      continue;
    }
    out.push_back(static_cast<char32_t>(ch));
    bytes += used;
    left -= used;
  }
  return out;
}

bool IsLetter(char32_t ch) {
  switch (utf8proc_category(static_cast<utf8proc_int32_t>(ch))) {
    case UTF8PROC_CATEGORY_LU:
    case UTF8PROC_CATEGORY_LL:
    case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM:
    case UTF8PROC_CATEGORY_LO:
      return true;
    default:
      return false;
  }
}

bool IsDigit(char32_t ch) {
  return utf8proc_category(static_cast<utf8proc_int32_t>(ch)) == UTF8PROC_CATEGORY_ND;
}

bool IsApostrophe(char32_t ch) {
  return ch == U'\'' || ch == U'\u2019' || ch == U'\u02BC' || ch == U'`' || ch == U'\u00B4';
}

bool IsHyphen(char32_t ch) {
  return ch == U'-' || ch == U'\u2010' || ch == U'\u2011';
}

// A run of letters, marks, digits, apostrophes and hyphens made a word, or
// nothing.
std::optional<std::string> Word(std::u32string run) {
  while (!run.empty() && (IsApostrophe(run.front()) || IsHyphen(run.front()))) run.erase(0, 1);
  while (!run.empty() && (IsApostrophe(run.back()) || IsHyphen(run.back()))) run.pop_back();
  std::size_t letters = 0;
  for (char32_t& ch : run) {
    if (IsDigit(ch)) return std::nullopt;
    if (IsLetter(ch)) ++letters;
    if (IsApostrophe(ch)) ch = U'\'';
    if (IsHyphen(ch)) ch = U'-';
  }
  if (letters < 2) return std::nullopt;
  std::string word = Utf8FromCodePoints(run);
  if (word.size() > kLongestWord) return std::nullopt;
  return word;
}

// The word known as it is, or as its parts: "ice-cream" by "ice" and
// "cream", "dell'acqua" by "acqua" after an elided article or preposition
// of up to five letters.
bool KnownWord(Dictionary& dictionary, const std::string& word) {
  if (dictionary.Knows(word)) return true;
  if (std::size_t apostrophe = word.find('\''); apostrophe != std::string::npos) {
    std::string rest = word.substr(apostrophe + 1);
    if (apostrophe <= 5 && rest.size() >= 2 && KnownWord(dictionary, rest)) return true;
  }
  if (word.find('-') != std::string::npos) {
    std::size_t start = 0;
    bool any = false;
    while (start <= word.size()) {
      std::size_t end = word.find('-', start);
      if (end == std::string::npos) end = word.size();
      std::string part = word.substr(start, end - start);
      if (part.size() >= 2) {
        if (!dictionary.Knows(part)) return false;
        any = true;
      }
      start = end + 1;
    }
    return any;
  }
  return false;
}

std::string_view LanguageName(std::size_t index) {
  if (index == kEnglishIndex) return kEnglishName;
  const ListLanguage* language = LanguageByLocale(kJudgedLocales[index]);
  return language != nullptr ? language->name : kJudgedLocales[index];
}

}  // namespace

std::size_t JudgedIndex(std::string_view locale) {
  for (std::size_t i = 0; i < kJudgedLocales.size(); ++i) {
    if (kJudgedLocales[i] == locale) return i;
  }
  return kJudgedLocales.size();
}

std::vector<std::string> DictionaryFolders() {
  std::vector<std::string> folders;
  if (const char* path = std::getenv("DICPATH")) {
    std::string_view rest = path;
    while (!rest.empty()) {
      std::size_t colon = rest.find(':');
      std::string_view folder = rest.substr(0, colon);
      if (!folder.empty()) folders.emplace_back(folder);
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
    return folders;
  }
  return {"/usr/share/hunspell", "/usr/share/myspell", "/usr/share/myspell/dicts"};
}

std::vector<std::string> WordsOf(std::string_view text) {
  std::vector<std::string> words;
  std::u32string run;
  auto flush = [&] {
    if (run.empty()) return;
    if (auto word = Word(std::move(run)); word && words.size() < kWordsLooked)
      words.push_back(std::move(*word));
    run.clear();
  };
  for (char32_t ch : CodePoints(Start(text))) {
    if (IsLetter(ch) || IsMark(ch) || IsDigit(ch) || IsApostrophe(ch) || IsHyphen(ch)) {
      run.push_back(ch);
    } else {
      flush();
    }
  }
  flush();
  return words;
}

WordJudge::WordJudge() : WordJudge(DictionaryFolders()) {}

WordJudge::WordJudge(const std::vector<std::string>& folders) {
  for (std::size_t language = 0; language < kJudgedLocales.size(); ++language) {
    for (const std::string& folder : folders) {
      for (std::string_view name : kDictionaryNames[language]) {
        if (name.empty() || !found_[language].aff.empty()) continue;
        std::string base = folder + "/" + std::string(name);
        if (IsFile(base + ".aff") && IsFile(base + ".dic"))
          found_[language] = {base + ".aff", base + ".dic"};
      }
    }
  }
}

bool WordJudge::Complete() const {
  return Missing().empty();
}

std::vector<std::string_view> WordJudge::Missing() const {
  std::vector<std::string_view> missing;
  for (std::size_t i = 0; i < found_.size(); ++i) {
    if (found_[i].aff.empty()) missing.push_back(kJudgedLocales[i]);
  }
  return missing;
}

std::string WordJudge::MissingNote() const {
  std::string languages;
  std::string packages;
  for (std::size_t i = 0; i < found_.size(); ++i) {
    if (!found_[i].aff.empty()) continue;
    languages += (languages.empty() ? "" : ", ") + std::string(LanguageName(i));
    packages += (packages.empty() ? "" : " ") + std::string(kDebianPackages[i]);
  }
  std::string folders;
  for (const std::string& folder : DictionaryFolders())
    folders += (folders.empty() ? "" : ", ") + folder;
  return "the words were not judged: no Hunspell dictionary of " + languages + " in " +
         (folders.empty() ? std::string("DICPATH") : folders) + " (Debian: " + packages + ")";
}

bool WordJudge::Knows(std::size_t language, std::string_view word) {
  if (language >= found_.size() || found_[language].aff.empty()) return false;
  Dictionary* dictionary = Loaded(found_[language].aff, found_[language].dic);
  return KnownWord(*dictionary, std::string(word));
}

WordJudge::Verdict WordJudge::Judge(std::string_view text, LanguageSet among) {
  Verdict verdict;
  if (FirstInvalidUtf8(Start(text))) return verdict;
  std::vector<std::string> words = WordsOf(text);
  if (words.empty()) return verdict;
  verdict.words = true;
  std::size_t needed = words.size() - words.size() / 5;
  for (std::size_t language = 0; language < kJudgedLocales.size(); ++language) {
    if ((among & LanguageBit(language)) == 0) continue;
    std::size_t known = 0;
    for (std::size_t i = 0; i < words.size() && known + (words.size() - i) >= needed; ++i) {
      if (Knows(language, words[i])) ++known;
    }
    if (known >= needed) verdict.known |= LanguageBit(language);
  }
  return verdict;
}

bool SureCount(std::size_t wins, std::size_t loses) {
  if (wins <= loses) return false;
  // P(X >= wins) for X ~ Binomial(wins + loses, 1/2).
  auto n = static_cast<double>(wins + loses);
  double tail = 0;
  for (std::size_t k = wins; k <= wins + loses; ++k) {
    auto kk = static_cast<double>(k);
    tail += std::exp(std::lgamma(n + 1) - std::lgamma(kk + 1) - std::lgamma(n - kk + 1) -
                     n * std::log(2.0));
  }
  return tail <= 0.01;
}

}  // namespace vocamira
