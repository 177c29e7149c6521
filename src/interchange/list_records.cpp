#include "interchange/list_records.h"

#include "listformat/vocabulary_file.h"
#include "platform/failure.h"

namespace vocamira {

ListScan ScanList(ByteSource& source, const std::function<void(int, const WordPair&)>& onPair) {
  VocabularyReader reader(source);
  ListScan scan;
  WordPair pair;
  // Line ends and blanks after the last record end the list, as for the
  // loaders.
  while (!reader.OnlyLineEndsLeft()) {
    std::uint64_t recordStart = reader.Offset();
    std::uint64_t fieldStart = recordStart;
    FieldRead field = reader.ReadField(pair.english);
    if (field == FieldRead::Read) {
      fieldStart = reader.Offset();
      field = reader.ReadField(pair.foreign);
    }
    if (field != FieldRead::Read) {
      scan.damage = field == FieldRead::Unclosed  ? ListDamage::Unclosed
                    : field == FieldRead::TooLong ? ListDamage::TooLong
                                                  : ListDamage::CutShort;
      scan.damageOffset = scan.damage == ListDamage::CutShort ? recordStart : fieldStart;
      return scan;
    }
    ++scan.pairs;
    onPair(scan.pairs, pair);
  }
  return scan;
}

std::string DamageText(ListDamage damage) {
  switch (damage) {
    case ListDamage::CutShort:
      return "it ends in the middle of a pair";
    case ListDamage::Unclosed:
      return "a text in it has no closing quote (\")";
    case ListDamage::TooLong:
      return "a text in it is longer than " + std::to_string(kMaxTextLength) + " characters";
    case ListDamage::None:
      break;
  }
  return "";
}

bool LeadsNowhere(FileSystem& files, const std::string& name, int code) {
  if (code != failure::kFileNotFound) return false;
  try {
    return files.Exists(name);
  } catch (const Failure&) {
    return false;
  }
}

}  // namespace vocamira
