#include "history/list_files.h"

#include "listformat/vocabulary_file.h"
#include "platform/failure.h"
#include "text/cp437.h"

namespace vocamira::history {

std::optional<ListPairs> ReadListPairs(FileSystem& files, const std::string& name) {
  std::string typed = Utf8ToCp437(name);
  if (!FileSystem::IsUsableName(typed)) return std::nullopt;
  WordList list;
  try {
    FileReader file = files.OpenForReading(typed);
    if (ReadWordList(file, list, [](int) { return true; }) != ListReadResult::Complete)
      return std::nullopt;
  } catch (const Failure&) {
    return std::nullopt;
  }
  ListPairs pairs;
  for (const WordPair& pair : list.pairs())
    pairs.emplace(Cp437ToUtf8(pair.english), Cp437ToUtf8(pair.foreign));
  return pairs;
}

const std::optional<ListPairs>& ListFiles::PairsOf(const std::string& name) {
  auto found = read_.find(name);
  if (found == read_.end()) found = read_.emplace(name, ReadListPairs(files_, name)).first;
  return found->second;
}

std::vector<PairHistory> ListFiles::StillListed(const std::vector<PairHistory>& pairs) {
  std::vector<PairHistory> listed;
  for (const PairHistory& pair : pairs) {
    const std::optional<ListPairs>& held = PairsOf(pair.list);
    if (held && held->contains({pair.english, pair.foreign})) listed.push_back(pair);
  }
  return listed;
}

}  // namespace vocamira::history
