// Another program at work on the same list while the trainer runs (acting
// between two keys; one of them is the import command itself): the list replaced or removed while a
// pair is typed, the list changed while it is edited; and a rewrite of an earlier run that did not
// finish, put back at the start.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/entry_screen.h"
#include "editor_support.h"
#include "fixtures.h"
#include "interchange_support.h"
#include "shell/menus.h"

namespace vocamira::test {
namespace {

namespace fs = std::filesystem;

const std::string kTwo = "one,un,two,deux,";

std::string Records(int count) {
  std::string bytes;
  for (int i = 1; i <= count; ++i)
    bytes += "e" + std::to_string(i) + ",f" + std::to_string(i) + ",";
  return bytes;
}

// As another program writes a list whole: a new file renamed over the name.
void RenameOver(Scenario& s, const std::string& name, const std::string& bytes) {
  WriteBytes(s.dir() / "other-program.tmp", bytes);
  fs::rename(s.dir() / "other-program.tmp", s.dir() / name);
}

bool Shows(const std::vector<std::string>& rows, const std::string& text) {
  for (const std::string& row : rows) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

// Runs `change` once, the first time the screen shows `when`, and keeps every
// screen waited on.
struct Between {
  Between(Scenario& s, const std::string& when, const std::function<void(Scenario&)>& change) {
    s.terminal.onWait = [this, &s, when, change](const ScreenModel&) {
      std::vector<std::string> rows = s.Rows();
      if (!done && Shows(rows, when)) {
        done = true;
        change(s);
      }
      for (const std::string& row : rows) seen.push_back(row);
    };
  }
  bool Saw(const std::string& text) const { return Shows(seen, text); }
  bool done = false;
  std::vector<std::string> seen;
};

struct WhileTyping {
  const char* name;
  char task;  // '1' make, '3' add
  std::function<void(Scenario&)> change;
  const char* shown;   // what the screen tells after the pair's Enter
  std::string result;  // WORDS.frn afterwards ("" for none)
};

const std::vector<WhileTyping>& WhileTypingCases() {
  static const std::vector<WhileTyping> cases = {
      {"AddToAListReplaced", '3', [](Scenario& s) { RenameOver(s, "WORDS.frn", "cat,chat,"); },
       "You are adding to:", "cat,chat,three,trois,four,quatre,"},
      {"AddToAListTheImportReplaces", '3',
       [](Scenario&) {
         interchange::CommandResult result =
             interchange::Import({"-", "-o", "WORDS.frn", "--force"}, "cat,chat\n");
         EXPECT_EQ(result.status, 0) << result.err;
       },
       "You are adding to:", "cat,chat,three,trois,four,quatre,"},
      {"MakeAListReplaced", '1', [](Scenario& s) { RenameOver(s, "WORDS.frn", "cat,chat,"); },
       "You are creating", "cat,chat,three,trois,four,quatre,"},
      {"AddToAListReplacedByAFullOne", '3',
       [](Scenario& s) { RenameOver(s, "WORDS.frn", Records(200)); },
       "This word list is full: it holds 200 pairs.", Records(200)},
      {"AddToAListReplacedByADamagedOne", '3',
       [](Scenario& s) { RenameOver(s, "WORDS.frn", "cat,chat,dog"); },
       "The file WORDS.frn is damaged:", "cat,chat,dog"},
      {"AddToAListRemoved", '3', [](Scenario& s) { fs::remove(s.dir() / "WORDS.frn"); },
       "I can't open a file with that name or number.", ""},
  };
  return cases;
}

// A pair confirmed on the screen goes into the list the folder holds now, not
// into the file the task opened, which another program may have replaced
// (counted anew against the capacity) or removed (then the screen says so).
TEST(AnotherProgram, ReplacesTheListWhileTyping) {
  for (const WhileTyping& c : WhileTypingCases()) {
    SCOPED_TRACE(c.name);
    Scenario s;
    InFileManagement(s, 1, FileTaskKind::Make);
    s.WriteFile("WORDS.frn", kTwo);
    Step first{FileManagementMenu};
    if (c.task == '1') {
      first = StartMaking(s, 1, "WORDS.frn");
    } else {
      ChooseList(s, '3', "WORDS");
    }
    Between between(s, "O.K. to save?", c.change);
    TypePair(s, "three", "trois");
    TypePair(s, "four", "quatre");
    s.Type({key::Esc()});
    ASSERT_TRUE(s.Run(first));
    EXPECT_TRUE(between.done);
    EXPECT_TRUE(between.Saw(c.shown));
    EXPECT_EQ(s.Exists("WORDS.frn") ? s.ReadFile("WORDS.frn") : "", c.result);
    EXPECT_EQ(s.Files(), c.result.empty() ? std::vector<std::string>{}
                                          : std::vector<std::string>{"WORDS.frn"});
  }
}

// The edit task rewrites the list it loaded; when another program changed
// the file meanwhile, it leaves the file as that program left it and shows
// the can't-open screen, whose "re-enter the file" leads to the file as it
// is now.
TEST(AnotherProgram, ChangesAListWhileItIsEdited) {
  const struct {
    const char* name;
    std::function<void(Scenario&)> change;
    std::string result;
  } cases[] = {
      {"Nothing", [](Scenario&) {}, "two,deux,"},
      {"PairsAdded", [](Scenario& s) { s.WriteFile("WORDS.frn", kTwo + "cat,chat,"); },
       kTwo + "cat,chat,"},
      {"ReplacedByARename", [](Scenario& s) { RenameOver(s, "WORDS.frn", kTwo); }, kTwo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s;
    InFileManagement(s, 1, FileTaskKind::Make);
    s.WriteFile("WORDS.frn", kTwo);
    ChooseList(s, '2', "WORDS");
    Between between(s, "<K> = keep", c.change);
    s.TypeText("DF");
    ASSERT_TRUE(s.Run({FileManagementMenu}));
    bool unchanged = c.result == "two,deux,";
    EXPECT_EQ(between.Saw("Press <Enter> to return to the main menu."), unchanged);
    EXPECT_EQ(between.Saw("I can't open a file with that name or number."), !unchanged);
    EXPECT_EQ(s.ReadFile("WORDS.frn"), c.result);
    EXPECT_EQ(s.Files(), std::vector<std::string>{"WORDS.frn"});
  }
}

// A rewrite in place of an earlier run that did not finish left its copy of
// the old list: the start puts the list back before anything else and, once
// the program ends, tells it on standard error.
TEST(AnotherProgram, UnfinishedRewriteIsPutBack) {
  Scenario s;
  FileSystem::TakeNotesOfUnfinishedSaves();
  s.WriteFile("WORDS.frn", "new,neu,two,deux,");
  fs::create_hard_link(s.dir() / "WORDS.frn", s.dir() / "TWIN.frn");
  s.WriteFile(".WORDS.frn.vocamira-old", kTwo + "three,drei,");
  s.WriteFile(".vocamira-saving", "");  // made before any copy
  s.Type({key::Esc()});
  ASSERT_FALSE(s.RunFromStart());
  EXPECT_EQ(s.ReadFile("TWIN.frn"), kTwo + "three,drei,");
  EXPECT_EQ(s.Files(), (std::vector<std::string>{"TWIN.frn", "WORDS.frn"}));
  EXPECT_EQ(s.app.closingNote,
            "vocamira: a save of WORDS.frn did not finish: the list is back as it was before "
            "that save");
}

}  // namespace
}  // namespace vocamira::test
