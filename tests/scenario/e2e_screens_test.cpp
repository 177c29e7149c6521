// The whole screens the end-to-end tests compare the terminal with
// (tests/e2e/screens/NAME.txt: 25 rows of UTF-8, trailing blanks removed) are
// the screens of the model: each is reached here from start-up through the
// keys that reach it there, and must equal the model row for row. So a
// golden file cannot drift from what the program draws, and a terminal that
// shows anything else (a row left over from the screen before) fails the
// end-to-end test. VOCAMIRA_WRITE_SCREENS=1 writes the files from the model
// instead, for a screen that changed on purpose; read every changed file
// before committing it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "harness.h"

namespace vocamira::test {
namespace {

namespace fs = std::filesystem;

const fs::path kScreens = fs::path(VOCAMIRA_E2E_DIR) / "screens";

// The German list of the end-to-end tests (tests/e2e/lib.sh writes the same
// bytes): a test needs four pairs, and four of the same pair make every
// question known.
constexpr const char* kListName = "hund.grm";
constexpr const char* kList = "dog,Hund,dog,Hund,dog,Hund,dog,Hund,";

enum class Folder {
  Empty,
  OneList,   // hund.grm alone
  Examples,  // the sample lists and été.frn, as test_wordlists.sh has them
  Mots,      // mots.frn, the old list of test_key_bursts.sh
  Cafe,      // café.frn, the list of test_cups.sh
};

struct GoldenScreen {
  const char* name;
  Folder folder;
  // From start-up, one character a key (\r Enter, \x1b Esc, \x82 the é
  // that a UTF-8 terminal delivers), and {F1}, {F5}, {AltF1} for those keys
  // (accented letters at an entry field).
  const char* keys;
  // The clock at the answer-checking question, which seeds the test's
  // random questions (test_testing.sh stops the program's clock there).
  long secondsSinceMidnight = 0;
};

// A screen reached by more than one walk stands once, under one name, and
// every walk that reaches it is here.
const GoldenScreen kGoldenScreens[] = {
    {"title", Folder::OneList, ""},
    {"language", Folder::OneList, "\r"},
    {"main_menu", Folder::OneList, "\r2"},
    {"file_menu", Folder::OneList, "\r22"},
    {"answer_checking", Folder::OneList, "\r21"},
    {"test_chooser", Folder::OneList, "\r212"},
    {"test_type", Folder::OneList, "\r212hund\r"},
    {"direction", Folder::OneList, "\r212hund\r2"},
    {"question", Folder::OneList, "\r212hund\r22"},
    {"question_answered", Folder::OneList, "\r212hund\r22Hund"},
    {"verdict_right", Folder::OneList, "\r212hund\r22Hund\r"},
    {"test_menu", Folder::OneList, "\r212hund\r22Hund\r\x1b\x1b"},
    // test_history.sh: both directions answered, Enter after the last.
    {"test_menu", Folder::OneList,
     "\r212hund\r22Hund\r\rHund\r\rHund\r\rHund\r\rdog\r\rdog\r\rdog\r\rdog\r\r"},
    {"new_name_question", Folder::OneList, "\r221"},
    {"new_name_confirm", Folder::OneList, "\r221TIERE\r"},
    {"entry_english", Folder::OneList, "\r221TIERE\r\r"},
    {"entry_foreign", Folder::OneList, "\r221TIERE\r\rcheese\rK{F1}se"},
    {"entry_confirm", Folder::OneList, "\r221TIERE\r\rcheese\rK{F1}se\r"},
    {"entry_next", Folder::OneList, "\r221TIERE\r\rcheese\rK{F1}se\r\r"},
    {"look_at_question", Folder::OneList, "\r225"},
    // test_terminals.sh: the French file question and the menu after it.
    {"file_menu", Folder::OneList, "\r125\x1b"},
    // test_kill_while_saving.sh.
    {"edit_question", Folder::OneList, "\r222"},
    {"printer_menu", Folder::OneList, "\r23"},
    {"print_question", Folder::OneList, "\r224"},
    // test_cups.sh, in French.
    {"print_question_french", Folder::Examples, "\r124"},
    {"test_chooser_french", Folder::Examples, "\r112"},
    {"direction_french", Folder::Examples, "\r112maison\r2"},
    // test_names.sh: a name with a blank and a comma.
    {"name_typed", Folder::Empty, "\r221my, list"},
    {"name_confirm", Folder::Empty, "\r221my, list\r"},
    {"name_entry", Folder::Empty, "\r221my, list\r\r"},
    {"name_entry_foreign", Folder::Empty, "\r221my, list\r\rdog\r"},
    {"name_entry_confirm", Folder::Empty, "\r221my, list\r\rdog\rHund\r"},
    {"look_at_question", Folder::Empty,
     "\r221my, list\r\rdog\rHund\r\r\x1b"
     "5"},
    {"look_at_question", Folder::Empty,
     "\r221my, list\r\rdog\rHund\r\r\x1b"
     "5{F1}\x1b"},
    {"name_listing", Folder::Empty,
     "\r221my, list\r\rdog\rHund\r\r\x1b"
     "5{F1}"},
    {"name_look_at", Folder::Empty,
     "\r221my, list\r\rdog\rHund\r\r\x1b"
     "5MY, LIST\r"},
    {"entry_foreign_empty", Folder::OneList, "\r221TIERE\r\rcheese\r"},
    // test_editor.sh, the French list.
    {"new_name_question_french", Folder::OneList, "\r121"},
    {"new_name_confirm_french", Folder::OneList, "\r121MOTS\r"},
    {"entry_english_french", Folder::OneList, "\r121MOTS\r\r"},
    {"entry_french_where_empty", Folder::OneList, "\r121MOTS\r\rwhere\r"},
    {"entry_french_where", Folder::OneList, "\r121MOTS\r\rwhere\ro{AltF1}"},
    {"entry_french_where_confirm", Folder::OneList, "\r121MOTS\r\rwhere\ro{AltF1}\r"},
    {"entry_english_french", Folder::OneList, "\r121MOTS\r\rwhere\ro{AltF1}\r\r"},
    {"entry_french_cafe_empty", Folder::OneList, "\r121MOTS\r\rwhere\ro{AltF1}\r\rcaf\x82\r"},
    {"entry_french_cafe", Folder::OneList, "\r121MOTS\r\rwhere\ro{AltF1}\r\rcaf\x82\rcaf{F5}"},
    {"entry_french_cafe_confirm", Folder::OneList,
     "\r121MOTS\r\rwhere\ro{AltF1}\r\rcaf\x82\rcaf{F5}\r"},
    {"entry_english_french", Folder::OneList,
     "\r121MOTS\r\rwhere\ro{AltF1}\r\rcaf\x82\rcaf{F5}\r\r"},
    // test_key_bursts.sh: the name clash, and the keys typed ahead of it.
    {"clash_mots_confirm", Folder::Mots, "\r121mots\r"},
    {"name_clash", Folder::Mots, "\r121mots\r\r"},
    {"clash_oeuvre_typed", Folder::Mots, "\r121mots\r\r\x1bOeuvre"},
    {"new_name_confirm_french", Folder::Mots, "\r121MOTS\r"},
    {"name_clash", Folder::Mots, "\r121MOTS\r\r"},
    {"clash_xyz_typed", Folder::Mots, "\r121MOTS\r\r\x1b[xyz"},
    {"neu_confirm", Folder::Mots, "\r121neu\r"},
    {"new_name_question_french", Folder::Mots, "\r121neu\r\nn"},
    {"neu_entry_english", Folder::Mots, "\r121neu\r\nnneu\r\r"},
    {"neu_entry_foreign", Folder::Mots, "\r121neu\r\nnneu\r\rdog\ns\r"},
    {"neu_entry_english", Folder::Mots, "\r121neu\r\nnneu\r\rdog\ns\r\x1b"},
    // test_testing.sh: the sample list at 00:00:04, whose first question
    // is answered with an umlaut.
    {"reisen_question", Folder::Examples, "\r212reisen\r22", 4},
    {"reisen_answered", Folder::Examples, "\r212reisen\r22sp{F1}t", 4},
    {"reisen_verdict", Folder::Examples, "\r212reisen\r22sp{F1}t\r", 4},
    {"reisen_choice", Folder::Examples,
     "\r212reisen\r22sp{F1}t\r\x1b"
     "311",
     4},
    {"reisen_choice_verdict", Folder::Examples,
     "\r212reisen\r22sp{F1}t\r\x1b"
     "3113",
     4},
    // test_cups.sh: the test menu once every question was answered.
    {"results_menu", Folder::Cafe,
     "\r112caf\x82\r22x\r\rx\r\rx\r\rx\r\x1b\x1b"
     "2"},
    {"look_at_question_french", Folder::Examples, "\r125"},
    {"listing_french", Folder::Examples, "\r125{F1}"},
    {"look_at_maison_1", Folder::Examples, "\r125MAISON\r"},
    {"look_at_maison_2", Folder::Examples, "\r125MAISON\r\r"},
};

std::vector<KeyCode> KeysOf(std::string_view keys) {
  std::vector<KeyCode> codes;
  while (!keys.empty()) {
    if (keys.starts_with("{F1}") || keys.starts_with("{F5}")) {
      codes.push_back(key::F(keys[2] - '0'));
      keys.remove_prefix(4);
    } else if (keys.starts_with("{AltF1}")) {
      codes.push_back(key::AltF(1));
      keys.remove_prefix(7);
    } else {
      codes.push_back(key::Char(keys.front()));
      keys.remove_prefix(1);
    }
  }
  return codes;
}

void Fill(Scenario& s, Folder folder) {
  if (folder == Folder::Empty) return;
  if (folder == Folder::OneList) {
    s.WriteFile(kListName, kList);
    return;
  }
  if (folder == Folder::Mots) {
    s.WriteFile("mots.frn", "dog,chien,cat,chat,");
    return;
  }
  if (folder == Folder::Cafe) {
    s.WriteFile("caf\xc3\xa9.frn",
                "the coffee,le caf\x82,the party,la f\x88te,na\x8bve,na\x8b"
                "f,the pupil,l'\x82l\x8ave,");
    return;
  }
  for (const auto& entry : fs::directory_iterator(VOCAMIRA_EXAMPLES_DIR))
    fs::copy_file(entry.path(), s.dir() / entry.path().filename());
  s.WriteFile("\xc3\xa9t\xc3\xa9.frn", "summer,\x82t\x82,winter,hiver,");
}

std::vector<std::string> ReadGolden(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) rows.push_back(line);
  return rows;
}

void WriteGolden(const fs::path& file, const std::vector<std::string>& rows) {
  std::ofstream out(file);
  for (const std::string& row : rows) out << row << "\n";
}

TEST(E2eScreens, EveryGoldenScreenIsTheModelsScreen) {
  bool write = std::getenv("VOCAMIRA_WRITE_SCREENS") != nullptr;
  for (const GoldenScreen& golden : kGoldenScreens) {
    SCOPED_TRACE(golden.name);
    Scenario s;
    Fill(s, golden.folder);
    s.app.secondsSinceMidnight = [&golden] { return golden.secondsSinceMidnight; };
    for (const KeyCode& code : KeysOf(golden.keys)) s.terminal.Type(code);
    ASSERT_TRUE(s.RunFromStart()) << "the program ended";
    fs::path file = kScreens / (std::string(golden.name) + ".txt");
    if (write) WriteGolden(file, s.Rows());
    std::vector<std::string> rows = ReadGolden(file);
    ASSERT_EQ(rows.size(), 25u) << file << " is no screen of 25 rows";
    s.ExpectScreen(rows);
  }
}

// Every file of the folder is one of the screens above, so none is left
// that nothing keeps true.
TEST(E2eScreens, EveryGoldenFileIsReachedHere) {
  for (const auto& entry : fs::directory_iterator(kScreens)) {
    std::string name = entry.path().stem().string();
    bool known = false;
    for (const GoldenScreen& golden : kGoldenScreens) known = known || name == golden.name;
    EXPECT_TRUE(known) << entry.path() << " is reached by no walk here";
  }
}

}  // namespace
}  // namespace vocamira::test
