// The commands against hostile names and documents, and against targets no
// list can be written to.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "interchange_support.h"
#include "listformat/vocabulary_file.h"

namespace vocamira::test::interchange {
namespace {

struct EntityCase {
  const char* name;
  const char* document;
  const char* err;
};

// Entities of a document type are never expanded: no file is read and no
// expansion grows. A text that holds such a reference is not what its
// author wrote, so its pair is left out and said so.
TEST(ImportHostile, LeavesOutUnexpandedEntities) {
  const EntityCase cases[] = {
      {"KVTML 2, internal",
       "<?xml version=\"1.0\"?>\n"
       "<!DOCTYPE kvtml [<!ENTITY greeting \"hello\">]>\n"
       "<kvtml version=\"2.0\"><identifiers>\n"
       "<identifier id=\"0\"><locale>en</locale></identifier>\n"
       "<identifier id=\"1\"><locale>fr</locale></identifier></identifiers><entries>\n"
       "<entry id=\"0\"><translation id=\"0\"><text>the house</text></translation>"
       "<translation id=\"1\"><text>la maison</text></translation></entry>\n"
       "<entry id=\"1\"><translation id=\"0\"><text>&greeting; you</text></translation>"
       "<translation id=\"1\"><text>bonjour</text></translation></entry>\n"
       "<entry id=\"2\"><translation id=\"0\"><text>fish &amp; chips</text></translation>"
       "<translation id=\"1\"><text>poisson &#233;<![CDATA[ &x;]]></text></translation></entry>\n"
       "<entry id=\"3\"/>\n"
       "</entries></kvtml>\n",
       "in:7: pair skipped: the English text holds the entity reference &greeting;, which is not "
       "expanded\n"
       "in:9: entry without any text, left out\n"},
      {"KVTML 2, external",
       "<?xml version=\"1.0\"?>\n"
       "<!DOCTYPE kvtml [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>\n"
       "<kvtml version=\"2.0\"><identifiers>\n"
       "<identifier id=\"0\"><locale>en</locale></identifier>\n"
       "<identifier id=\"1\"><locale>fr</locale></identifier></identifiers><entries>\n"
       "<entry id=\"0\"><translation id=\"0\"><text>the house</text></translation>"
       "<translation id=\"1\"><text>la maison</text></translation></entry>\n"
       "<entry id=\"1\"><translation id=\"0\"><text>the secret</text></translation>"
       "<translation id=\"1\"><text>&secret;</text></translation></entry>\n"
       "<entry id=\"2\"><translation id=\"0\"><text>fish &amp; chips</text></translation>"
       "<translation id=\"1\"><text>poisson &#233;<![CDATA[ &x;]]></text></translation></entry>\n"
       "</entries></kvtml>\n",
       "in:7: pair skipped: the French text holds the entity reference &secret;, which is not "
       "expanded\n"},
      {"KVTML 1, internal",
       "<?xml version=\"1.0\"?>\n"
       "<!DOCTYPE kvtml [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]>\n"
       "<kvtml>\n"
       "<e><o l=\"en\">the house</o><t l=\"fr\">la maison</t></e>\n"
       "<e><o>&b;</o><t>b</t></e>\n"
       "<e><o>fish &amp; chips</o><t>poisson &#233;<![CDATA[ &x;]]></t></e>\n"
       "</kvtml>\n",
       "in:5: pair skipped: the English text holds the entity reference &b;, which is not "
       "expanded\n"},
      {"KVTML 1, external",
       "<?xml version=\"1.0\"?>\n"
       "<!DOCTYPE kvtml [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
       "<kvtml>\n"
       "<e><o l=\"en\">the house</o><t l=\"fr\">la maison</t></e>\n"
       "<e><o>the file</o><t>le &x;</t></e>\n"
       "<e><o>fish &amp; chips</o><t>poisson &#233;<![CDATA[ &x;]]></t></e>\n"
       "</kvtml>\n",
       "in:5: pair skipped: the French text holds the entity reference &x;, which is not "
       "expanded\n"},
  };
  for (const EntityCase& c : cases) {
    SCOPED_TRACE(c.name);
    CommandFolder folder;
    folder.Write("in", c.document);
    CommandResult result = Import({"in"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(folder.Read("in.frn"),
              ListBytes({{"the house", "la maison"}, {"fish & chips", "poisson é &x;"}}));
  }
}

// 600 pairs for NAME1 to NAME3.
std::string SixHundredRows() {
  std::string csv = "English,French\n";
  for (int i = 1; i <= 600; ++i)
    csv += "the word " + std::to_string(i) + ",le mot " + std::to_string(i) + "\n";
  return csv;
}

TEST(ImportHostile, ChecksEveryTargetFirst) {
  struct Unusable {
    const char* kind;
    void (*make)(const std::filesystem::path&);
  };
  const Unusable kinds[] = {
      {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
      {"a pipe", [](const std::filesystem::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
      {"a dangling link",
       [](const std::filesystem::path& p) { std::filesystem::create_symlink("nowhere.frn", p); }},
  };
  for (const Unusable& kind : kinds) {
    SCOPED_TRACE(kind.kind);
    CommandFolder folder;
    folder.Write("words.csv", SixHundredRows());
    folder.Write("words1.frn", "old,ancien,");
    kind.make(folder.path() / "words3.frn");
    CommandResult result = Import({"--force", "words.csv"});
    EXPECT_EQ(result.status, 3);
    EXPECT_EQ(result.err,
              "vocamira import: words3.frn is no file a list can be written to (a folder, a "
              "device, a pipe or a dangling link); nothing written\n");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(folder.Read("words1.frn"), "old,ancien,");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "words2.frn"));
  }
}

// The folder "disk" on a tmpfs of `size`, made current, beside ../big.csv:
// a table of three German lists, each taking two pages.
class SmallDisk {
 public:
  explicit SmallDisk(const char* size) : dir_(Prepared(outer_)), disk_(dir_, size) {}
  bool mounted() const { return disk_.mounted(); }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  static std::filesystem::path Prepared(const TempDir& outer) {
    std::filesystem::path dir = outer.path() / "disk";
    std::filesystem::create_directory(dir);
    WriteBytes(outer.path() / "big.csv", ThreeListsOfGerman());
    return dir;
  }
  KeepCurrentFolder keep_;
  TempDir outer_;
  std::filesystem::path dir_;
  TmpfsOver disk_;
};

// The lists are written as one save: a disk that fills up while their new
// contents go out leaves every old list as it was.
TEST(ImportHostile, FullDiskWritesNothing) {
  SmallDisk disk("12k");  // three pages
  if (!disk.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  WriteBytes(disk.dir() / "big1.grm", "old,alt,");
  CommandResult result = Import({"--force", "../big.csv"});
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.err, "vocamira import: big2.grm: the disk is full; nothing written\n");
  EXPECT_EQ(ReadBytes(disk.dir() / "big1.grm"), "old,alt,");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk.dir()), {}), 1);
}

// A list with another hard link is rewritten in place, after the others,
// but made ready with them before the save's record: its new content, its
// copy and the room for it. A disk too small for that still leaves every
// list as it was.
TEST(ImportHostile, FullDiskAtARewriteWritesNothing) {
  // Room for big1 and big3 whole beside the old lists, but not then for
  // big2's copy and big2 in full.
  SmallDisk disk("20k");
  if (!disk.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  WriteBytes(disk.dir() / "big1.grm", "old,alt,");
  WriteBytes(disk.dir() / "big2.grm", "old,alt,");
  std::filesystem::create_hard_link(disk.dir() / "big2.grm", disk.dir() / "twin.grm");
  CommandResult result = Import({"--force", "../big.csv"});
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(result.err, "vocamira import: big2.grm: the disk is full; nothing written\n");
  EXPECT_EQ(ReadBytes(disk.dir() / "big1.grm"), "old,alt,");
  EXPECT_EQ(ReadBytes(disk.dir() / "twin.grm"), "old,alt,");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk.dir()), {}), 3);
}

TEST(ImportHostile, RefusesAHugeFieldByItsLength) {
  CommandFolder folder;
  // Blanks around a letter: converted, it would be "a"; by its length it
  // is refused before any conversion.
  std::string padding(4 * kMaxTextLength, ' ');
  folder.Write("in.csv", "English,French\n" + padding + "a" + padding + ",b\nc,d\n");
  CommandResult result = Import({"-o", "x.frn", "in.csv"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "in.csv:2: pair skipped: the English text is longer than " +
                            std::to_string(kMaxTextLength) + " characters\n");
  EXPECT_EQ(folder.Read("x.frn"), ListBytes({{"c", "d"}}));
}

// No byte of the output may be a control character but the line ends.
void ExpectNoControls(const std::string& text) {
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(byte >= 0x20 || byte == '\n') << ::testing::PrintToString(text);
  }
  EXPECT_EQ(text.find("\xC2\x9B"), std::string::npos) << ::testing::PrintToString(text);
}

struct HostileCase {
  Command command;
  std::vector<std::string> args;
  std::string err;
};

TEST(CommandsHostile, ShowControlCharacters) {
  CommandFolder folder;
  const std::string title = "\x1b]0;owned\x07";
  const std::string clear = "\x1b[2J";
  const std::string csi =
      "\xC2\x9B"
      "2J";  // the one-character CSI, U+009B
  folder.Write(clear + "a.csv", "English,French\nthe heart,le c\u0153ur\n");
  const HostileCase cases[] = {
      {RunImport,
       {"import", title + ".csv"},
       "vocamira import: ?]0;owned?.csv: No such file or directory\n"},
      {RunImport,
       {"import", "-o", csi + ".frn", "x.csv"},
       UsageRefusal("import",
                    "-o ?2J.frn: a list is named by 1 to 8 letters, digits or signs and .frn, "
                    ".grm, .ita or .spn, in the current folder")},
      {RunImport,
       {"import", "--language", title, "x.csv"},
       UsageRefusal("import", "unknown language '?]0;owned?': french|german|italian|spanish")},
      {RunImport,
       {"import", clear + "a.csv"},
       "?[2Ja.csv:2: \"le cœur\" written as \"le coeur\"\n"},
      {RunExport,
       {"export", title + ".frn"},
       UsageRefusal("export",
                    "\"?]0;owned?.frn\" is no list name: a list name has 1 to 8 letters, digits "
                    "or signs before .frn, .grm, .ita or .spn")},
      {RunExport,
       {"export", "a.frn", "-o", clear + "/out.csv"},
       "vocamira export: a.frn: no such list\n"},
      {RunCheck,
       {"check", csi + ".frn"},
       UsageRefusal("check",
                    "\"?2J.frn\" is no list name: a list name has 1 to 8 letters, digits or "
                    "signs before .frn, .grm, .ita or .spn")},
      {RunCheck, {"check", "--" + title}, UsageRefusal("check", "unknown option '--?]0;owned?'")},
  };
  for (const HostileCase& c : cases) {
    CommandResult result = interchange::Run(c.command, c.args);
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(result.err, c.err);
    ExpectNoControls(result.err);
    ExpectNoControls(result.out);
  }
  // The list made from the hostile file name holds none of it either.
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "[2Ja.frn"));
  // Nor does check send the names it finds in the folder.
  folder.Write(title + ".frn", "a,b,");
  CommandResult checked = Check();
  ExpectNoControls(checked.out);
  ExpectNoControls(checked.err);
}

// mode 000 keeps no root from reading; the check then runs as nobody.
TEST(CheckHostile, UnreadableListIsReported) {
  CommandFolder folder;
  folder.Write("locked.frn", ListBytes({{"a", "b"}, {"c", "d"}, {"e", "f"}, {"g", "h"}}));
  ASSERT_EQ(chmod((folder.path() / "locked.frn").c_str(), 0), 0);
  ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 ||
                           setuid(kNobody) != 0 || access("locked.frn", R_OK) == 0))
      _exit(77);
    CommandResult result = Check({"locked.frn"});
    std::string report = result.out + "|" + result.err;
    if (write(fds[1], report.data(), report.size()) < 0) _exit(78);
    _exit(result.status);
  }
  close(fds[1]);
  std::string report;
  char buffer[512];
  for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;)
    report.append(buffer, static_cast<std::size_t>(got));
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "the test cannot drop its privileges here";
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(report, "locked.frn: cannot be read: the program may not read it\n|");
}

}  // namespace
}  // namespace vocamira::test::interchange
