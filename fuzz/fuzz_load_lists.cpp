// Any bytes as a list file on disk, loaded by both loaders as the program
// loads them, behind their screens: neither may fail in a way the error
// recovery does not know, overfill a list or change the file.
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/app.h"
#include "platform/failure.h"
#include "screen/scripted_terminal.h"
#include "shell/language.h"
#include "wordlists/load_lists.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Every input is written to a file of a private directory, which is the
// current directory only while the input runs: libFuzzer reads its corpus by
// relative paths.
const char* kFile = "fuzz.frn";

// The directory lives in memory (/dev/shm, a tmpfs) where there is one: on
// a disk, writing each input's file held the fuzzer to about 1,000 inputs a
// second.
std::string MemoryFolderBase() {
  struct statfs fs {};
  if (statfs("/dev/shm", &fs) == 0 && fs.f_type == TMPFS_MAGIC && access("/dev/shm", W_OK) == 0)
    return "/dev/shm";
  return "/tmp";
}

// The private directory, made at the first input and removed at the exit;
// its name is kept in a plain array, which the exit handler can still read.
char folder[64];

void RemoveFolder() {
  std::string file = std::string(folder) + "/" + kFile;
  unlink(file.c_str());
  rmdir(folder);
}

class InPrivateDirectory {
 public:
  InPrivateDirectory() {
    // The directory libFuzzer was started in, opened once and kept.
    static const int kStartedIn = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    previous_ = kStartedIn;
    if (folder[0] == '\0') {
      std::string pattern = MemoryFolderBase() + "/vocamira-fuzz-XXXXXX";
      Check(pattern.size() < sizeof folder && mkdtemp(pattern.data()) != nullptr);
      pattern.copy(folder, pattern.size());
      Check(std::atexit(RemoveFolder) == 0);
    }
    Check(previous_ >= 0 && chdir(folder) == 0);
  }
  ~InPrivateDirectory() { Check(fchdir(previous_) == 0); }

 private:
  int previous_;
};

// The file's bytes, written and read back with plain system calls.
void WriteInput(const std::string& bytes) {
  int fd = open(kFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  Check(fd >= 0 && write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
  close(fd);
}

std::string ReadBack() {
  int fd = open(kFile, O_RDONLY | O_CLOEXEC);
  Check(fd >= 0);
  std::string bytes;
  char buffer[8192];
  for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
    bytes.append(buffer, static_cast<std::size_t>(got));
  close(fd);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InPrivateDirectory inside;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  WriteInput(bytes);

  vocamira::ScriptedTerminal terminal;
  for (int i = 0; i < 4; ++i) terminal.Type(vocamira::KeyCode::Char(27));
  vocamira::App app(terminal, true);
  vocamira::SetLanguage(app.state.language, 1);
  // The list a file-management task loads, as its own.
  static vocamira::WordList working;
  try {
    std::string name = vocamira::AnsweredFileName(app.state.navigation, "FUZZ", app.state.language);
    vocamira::FileVersion version;
    bool loaded = vocamira::LoadWorkingList(app.screen, app.files, name, working, version);
    Check(working.WordCount <= vocamira::kListCapacity);
    if (!loaded) Check(working.WordCount == 0);

    vocamira::LoadOutcome outcome =
        vocamira::LoadTestList(app.screen, app.files, "fuzz" + app.state.language.LanguageExtension,
                               app.state.TestList, app.state.test);
    int count = app.state.TestList.WordCount;
    if (outcome == vocamira::LoadOutcome::Loaded) {
      Check(count >= 4 && count <= vocamira::kListCapacity);
      Check(app.state.test.ToEnglish.Remaining == count &&
            app.state.test.ToForeign.Remaining == count);
      if (loaded) Check(working.WordCount == count);
    } else {
      Check(count == 0);
    }
  } catch (const vocamira::Failure&) {
    std::abort();  // the file exists and is readable: no failure may come
  } catch (const vocamira::ScriptEnded&) {
    std::abort();  // a screen waited for more than Esc
  }
  Check(!app.files.HasOpenList());
  Check(ReadBack() == bytes);
  return 0;
}
