// Any bytes at all, read as a word list: the reader must stay within its
// bounds, and whatever it reads cleanly must come back unchanged when written
// in the record format and read again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "listformat/vocabulary_file.h"

namespace {

using vocamira::kListCapacity;
using vocamira::kMaxTextLength;
using vocamira::ListReadResult;
using vocamira::StringSource;
using vocamira::WordList;
using vocamira::WordPair;

void Check(bool condition) {
  if (!condition) std::abort();
}

bool Holds(const std::string& text, const char* bytes) {
  return text.find_first_of(bytes) != std::string::npos;
}

// A text the record format gives back as it is: one with a comma or a line
// end goes between quotes, every other one as it stands.
bool Writable(const std::string& text) {
  if (Holds(text, ",\r\n")) return !Holds(text, "\"");
  if (text.empty()) return true;
  return text.front() != ' ' && text.front() != '"' && text.back() != ' ';
}

void CheckTexts(const WordList& list) {
  for (const WordPair& pair : list.pairs()) {
    for (const std::string* text : {&pair.english, &pair.foreign}) {
      Check(text->size() <= kMaxTextLength);
      Check(text->find('\0') == std::string::npos);
      Check(text->find('\x1a') == std::string::npos);
      // Only the quoting rule takes commas and line ends, and it takes no
      // quote, so the writer can always quote such a text.
      Check(!Holds(*text, ",\r\n") || !Holds(*text, "\""));
    }
  }
  // Nothing of an earlier input stays past the pairs read.
  if (list.WordCount < kListCapacity) {
    const WordPair& after = list[list.WordCount];
    Check(after.english.empty() && after.foreign.empty());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StringSource source(std::string(reinterpret_cast<const char*>(data), size));
  // Kept from input to input, as the program keeps its two lists: the reader
  // clears what the last input wrote.
  static WordList list;
  int calls = 0;
  ListReadResult result = vocamira::ReadWordList(source, list, [&](int count) {
    Check(count == ++calls);
    return true;
  });
  Check(list.WordCount >= 0 && list.WordCount <= kListCapacity);
  CheckTexts(list);
  if (result != ListReadResult::Complete) return 0;
  Check(calls == list.WordCount);

  std::string written;
  for (const WordPair& pair : list.pairs()) {
    if (!Writable(pair.english) || !Writable(pair.foreign)) return 0;
    written += vocamira::PairRecord(pair.english, pair.foreign);
  }
  StringSource again(written);
  static WordList reread;
  Check(vocamira::ReadWordList(again, reread, nullptr) == ListReadResult::Complete);
  Check(reread.WordCount == list.WordCount);
  for (int i = 0; i < list.WordCount; ++i) {
    Check(reread[i].english == list[i].english);
    Check(reread[i].foreign == list[i].foreign);
  }
  return 0;
}
