// Writes the README's pictures of the program: each is a scripted run of the
// real screens through the scripted terminal, rendered to SVG at the moment
// the program waits for the next key.
//
//   vocamira_screenshots <output folder>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "screen/accent_keys.h"
#include "screen/scripted_terminal.h"
#include "shell/program.h"
#include "svg.h"
#include "text/cp437.h"

namespace vocamira::screenshot {
namespace {

namespace fs = std::filesystem;

// The sample list the pictures test with, written here so that the pictures
// do not change when the lists in examples/ do. Code page 437 bytes.
const char kListName[] = "cafe";
const char kListFile[] = "cafe.frn";
const char kList[] =
    "the coffee,le caf\x82,the tea,le th\x82,the cake,le g\x83teau,the beer,la bi\x8Are,"
    "the cream,la cr\x8Ame,the ice cream,la glace,the waiter,le gar\x87on,the menu,la carte,"
    "the bill,l'addition,the bread,le pain,the fork,la fourchette,the glass,le verre,";

KeyCode Key(char c) {
  return KeyCode::Char(static_cast<std::uint8_t>(c));
}
const KeyCode kEnter = KeyCode::Char(keys::kEnter);

// One run of the program from start-up with the keys a shot types.
struct Run {
  explicit Run(bool color) : terminal(color), app(terminal, color) {
    app.secondsSinceMidnight = [] { return 0L; };  // the same questions every time
  }
  void Type(const std::vector<KeyCode>& keys) {
    for (const KeyCode& key : keys) terminal.Type(key);
  }
  // True when the program waits for a key after the last one.
  bool Go() {
    try {
      RunProgram(app);
      return false;
    } catch (const ScriptEnded&) {
      return true;
    }
  }
  bool Shows(const std::string& utf8) const {
    std::string text = Utf8ToCp437(utf8);
    for (int row = 1; row <= kRows; ++row) {
      if (app.screen.model().RowText(row).find(text) != std::string::npos) return true;
    }
    return false;
  }

  ScriptedTerminal terminal;
  App app;
};

// Title -> French -> test yourself -> forgiving checking -> the sample list.
std::vector<KeyCode> ToTestType() {
  std::vector<KeyCode> keys = {kEnter, Key('1'), Key('1'), Key('1')};
  for (const char* c = kListName; *c; ++c) keys.push_back(Key(*c));
  keys.push_back(kEnter);
  return keys;
}

std::vector<KeyCode> Then(std::vector<KeyCode> keys, const std::vector<KeyCode>& more) {
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

// A typed English-to-French question, asked first with the seed above.
std::vector<KeyCode> ToTypedQuestion() {
  return Then(ToTestType(), {Key('2'), Key('2')});
}

// The answer of the typed question, as the program expects it: the French
// side of the pair whose English text the question screen asks (row 8, from
// column 23, inside its frame).
std::string TypedQuestionAnswer() {
  Run probe(true);
  probe.Type(ToTypedQuestion());
  if (!probe.Go()) return {};
  std::string asked = probe.app.screen.model().RowText(8).substr(22);
  asked = asked.substr(0, asked.find(static_cast<char>(glyph::kDoubleVertical)));
  while (!asked.empty() && asked.back() == ' ') asked.pop_back();
  for (const WordPair& pair : probe.app.state.TestList.pairs()) {
    if (pair.english == asked) return pair.foreign;
  }
  return {};
}

// The keys that type a French text, accented letters by their function keys.
std::vector<KeyCode> TypeFrench(const std::string& cp437) {
  std::vector<KeyCode> keys;
  for (unsigned char c : cp437) {
    KeyCode key = Key(static_cast<char>(c));
    for (const AccentKey& accent : AccentKeyTable()) {
      if (accent.language == 1 && accent.letter == c) key = KeyCode::Extended(accent.scan);
    }
    keys.push_back(key);
  }
  return keys;
}

// The mistake a learner makes most: the accents left out.
std::string WithoutAccents(const std::string& cp437) {
  const std::string accented = "\x87\x83\x85\xA0\x82\x88\x8A\x8B\x8C\x93\x97\x96";
  const std::string plain = "caaaeeeiiouu";
  std::string out = cp437;
  for (char& c : out) {
    auto at = accented.find(c);
    if (at != std::string::npos) c = plain[at];
  }
  if (out == cp437 && !out.empty()) out.pop_back();
  return out;
}

struct Shot {
  const char* file;
  const char* title;
  bool color;
  std::function<std::vector<KeyCode>()> keys;
  // A text that shows the run reached the screen meant.
  const char* proof;
};

const std::vector<Shot>& Shots() {
  static const std::vector<Shot> shots = {
      {"title.svg", "Vocamira: the title screen", true, [] { return std::vector<KeyCode>{}; },
       "Press <Enter> to begin."},
      {"main-menu.svg", "Vocamira: the main menu", true,
       [] {
         return std::vector<KeyCode>{kEnter, Key('1')};
       },
       "<2> do file management?"},
      {"question.svg", "Vocamira: a multiple-choice question", true,
       [] {
         return Then(ToTestType(), {Key('1'), Key('1')});
       },
       "Translate:"},
      {"accent-legend.svg", "Vocamira: a typed answer with the accented-letter keys", true,
       [] { return Then(ToTypedQuestion(), TypeFrench(TypedQuestionAnswer())); }, "<Alt-F2>="},
      {"wrong-answer.svg", "Vocamira: the wrong-answer screen", true,
       [] {
         auto keys = Then(ToTypedQuestion(), TypeFrench(WithoutAccents(TypedQuestionAnswer())));
         return Then(keys, {kEnter});
       },
       "Your answer was:"},
      {"question-mono.svg", "Vocamira: a multiple-choice question on a monochrome display", false,
       [] {
         return Then(ToTestType(), {Key('1'), Key('1')});
       },
       "Translate:"},
  };
  return shots;
}

bool Take(const Shot& shot, const fs::path& folder) {
  Run run(shot.color);
  run.Type(shot.keys());
  if (!run.Go() || !run.Shows(shot.proof)) {
    std::fprintf(stderr, "%s: the run did not reach the screen that shows \"%s\"\n", shot.file,
                 shot.proof);
    return false;
  }
  SvgOptions options{shot.color ? Display::Color : Display::Monochrome, shot.title};
  std::ofstream out(folder / shot.file, std::ios::binary);
  out << RenderSvg(run.app.screen.model(), options);
  if (!out.flush()) {
    std::fprintf(stderr, "%s: cannot write %s\n", shot.file, (folder / shot.file).c_str());
    return false;
  }
  std::printf("%s\n", (folder / shot.file).c_str());
  return true;
}

// A scratch folder holding the sample list, the current folder while the
// program runs, removed at the end.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "vocamira-shots-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    previous_ = fs::current_path();
    std::ofstream(dir_ / kListFile, std::ios::binary) << kList;
    fs::current_path(dir_);
  }
  ~Scratch() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(dir_, ignored);
  }

 private:
  fs::path dir_, previous_;
};

int Main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vocamira_screenshots OUTPUT-FOLDER\n");
    return 2;
  }
  fs::path folder = fs::absolute(argv[1]);
  fs::create_directories(folder);
  Scratch scratch;
  bool all = true;
  for (const Shot& shot : Shots()) all = Take(shot, folder) && all;
  return all ? 0 : 1;
}

}  // namespace
}  // namespace vocamira::screenshot

int main(int argc, char** argv) {
  try {
    return vocamira::screenshot::Main(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vocamira_screenshots: %s\n", error.what());
    return 1;
  }
}
