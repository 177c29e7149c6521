// Every writer of the program (a new list with E over an old one, add, edit,
// the printer choice) through the one write rule: a list or PRINTER.DTA that
// is a link, that has other hard links or that sits in a closed folder is
// written where it really is (in a closed folder, which takes no copy of the
// old content, only where the change is one step); a dangling link is a name
// that cannot be opened.
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fixtures.h"
#include "harness.h"
#include "shell/language.h"
#include "shell/menus.h"

namespace vocamira::test {
namespace {

namespace fs = std::filesystem;

struct Writer {
  const char* name;
  std::string diskName;
  std::string before;
  Next first;
  std::string keys;  // Enter is \r, Esc \x1b
  std::string after;
  const char* doneAt;  // a text of the screen the keys end at
  // Whether the change is more than cutting the old content short, so that a
  // rewrite in place needs room for the copy of the old content.
  bool needsACopy;
};

const std::vector<Writer>& Writers() {
  static const std::vector<Writer> writers = {
      {"Replace",
       "birds.frn",
       "cat,chat,",
       {FileManagementMenu},
       "1birds\r\re"
       "owl\rhibou\r\r\x1b",
       "owl,hibou,",
       "<1> make a new word list?",
       false},
      {"Add",
       "birds.frn",
       "cat,chat,",
       {FileManagementMenu},
       "3birds\r"
       "owl\rhibou\r\r\x1b",
       "cat,chat,owl,hibou,",
       "<1> make a new word list?",
       false},
      {"Edit",
       "birds.frn",
       "cat,chat,dog,chien,",
       {FileManagementMenu},
       "2birds\rDK\r",
       "dog,chien,",
       "<1> make a new word list?",
       true},
      {"Printer", "PRINTER.DTA", "1\r\n", {MainMenu}, "33", "4\r\n", "<3> select a printer?", true},
  };
  return writers;
}

// Where a writer's file really is, made for the case; empty when this
// machine cannot make it.
struct Where {
  const char* name;
  std::function<std::shared_ptr<void>(Scenario& s, const fs::path& real, const Writer& w)> arrange;
  // What must still hold of the name after the write.
  std::function<void(const fs::path& entry, const fs::path& real)> check;
  // Whether the lists folder takes no copy of the old content either: then
  // only a change that is one step is made, and any other is refused as
  // write-protected, as it could be left half done.
  bool takesNoCopy = false;
};

fs::path Elsewhere(const Scenario& s) {
  return fs::path(s.dir().string() + "-elsewhere");
}

std::shared_ptr<void> Done() {
  return std::make_shared<int>(0);
}

const std::vector<Where>& Places() {
  static const std::vector<Where> places = {
      {"Symlink",
       [](Scenario& s, const fs::path& real, const Writer& w) {
         fs::create_symlink(real, s.dir() / w.diskName);
         return Done();
       },
       [](const fs::path& entry, const fs::path&) {
         EXPECT_TRUE(fs::is_symlink(entry)) << "the link stays a link";
       }},
      {"HardLink",
       [](Scenario& s, const fs::path& real, const Writer& w) {
         fs::create_hard_link(real, s.dir() / w.diskName);
         return Done();
       },
       [](const fs::path& entry, const fs::path& real) {
         EXPECT_TRUE(fs::equivalent(entry, real)) << "the two names are still one file";
       }},
      {"ClosedDir",
       [](Scenario& s, const fs::path& real, const Writer& w) -> std::shared_ptr<void> {
         fs::rename(real, s.dir() / w.diskName);
         fs::create_symlink(s.dir() / w.diskName, real);  // so the test reads it at `real`
         auto closed = std::make_shared<WriteProtected>(s.dir());
         if (!closed->ok()) return nullptr;
         return closed;
       },
       [](const fs::path& entry, const fs::path&) { EXPECT_TRUE(fs::is_regular_file(entry)); },
       true},
  };
  return places;
}

bool Shows(const Scenario& s, const std::string& text) {
  for (const std::string& row : s.Rows()) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

struct Case {
  Writer writer;
  Where place;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.writer.name << " through " << c.place.name;
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Writer& w : Writers()) {
    for (const Where& p : Places()) cases.push_back({w, p});
  }
  return cases;
}

class WriteRule : public ::testing::TestWithParam<Case> {};

TEST_P(WriteRule, OnlyTheFile) {
  const Case& c = GetParam();
  Scenario s;
  SetLanguage(s.app.state.language, 1);
  fs::path other = Elsewhere(s);
  fs::create_directory(other);
  fs::path real = other / "real";
  WriteBytes(real, c.writer.before);
  std::vector<std::string> before;
  {
    std::shared_ptr<void> place = c.place.arrange(s, real, c.writer);
    if (!place) {
      fs::remove_all(other);
      GTEST_SKIP() << "chattr +i is refused on this file system";
    }
    before = s.Files();
    ScreenLog log(s);
    s.TypeText(c.writer.keys);
    ASSERT_TRUE(s.Run(c.writer.first));
    bool refused = c.writer.needsACopy && c.place.takesNoCopy;
    EXPECT_EQ(log.Saw("Your disk is write protected."), refused);
    EXPECT_TRUE(Shows(s, refused ? "Your disk is write protected." : c.writer.doneAt))
        << "the keys did not end where they should";
    EXPECT_EQ(ReadBytes(real), refused ? c.writer.before : c.writer.after);
    EXPECT_EQ(s.Files(), before) << "no file was added or left behind";
  }
  c.place.check(s.dir() / c.writer.diskName, real);
  fs::remove_all(other);
}

INSTANTIATE_TEST_SUITE_P(All, WriteRule, ::testing::ValuesIn(Cases()), [](const auto& test) {
  return std::string(test.param.writer.name) + "Via" + test.param.place.name;
});

// A dangling link is never followed to make a file: every writer shows the
// can't-open screen and the file the link names never appears.
TEST(WriteRule, DanglingLinkIsNotFollowed) {
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(w.name);
    Scenario s;
    SetLanguage(s.app.state.language, 1);
    s.app.state.navigation.FileQuestionActive = true;  // as a question left with Esc leaves it
    fs::path other = Elsewhere(s);
    fs::create_directory(other);
    fs::create_symlink(other / "missing", s.dir() / w.diskName);
    ScreenLog log(s);
    s.TypeText(w.keys);
    s.Run(w.first);
    EXPECT_TRUE(log.Saw("I can't open a file with that name or number."));
    EXPECT_FALSE(log.Saw("That file already exists."));
    EXPECT_FALSE(fs::exists(other / "missing"));
    EXPECT_EQ(s.Files(), std::vector<std::string>{w.diskName});
    fs::remove_all(other);
  }
}

}  // namespace
}  // namespace vocamira::test
