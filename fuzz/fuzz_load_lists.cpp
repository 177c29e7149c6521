// Any bytes as a list file on disk, loaded by both loaders as the program
// loads them, behind their screens: neither may fail in a way the error
// recovery does not know, overfill a list or change the file.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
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

// Every input is written to the same file of a private directory, which is
// the current directory only while the input runs: libFuzzer reads its corpus
// by relative paths.
const char* kFile = "fuzz.frn";

class InPrivateDirectory {
 public:
  InPrivateDirectory() : previous_(open(".", O_RDONLY | O_DIRECTORY)) {
    static const std::string dir = [] {
      char pattern[] = "/tmp/vocamira-fuzz-XXXXXX";
      Check(mkdtemp(pattern) != nullptr);
      return std::string(pattern);
    }();
    Check(previous_ >= 0 && chdir(dir.c_str()) == 0);
  }
  ~InPrivateDirectory() {
    Check(fchdir(previous_) == 0);
    close(previous_);
  }

 private:
  int previous_;
};

std::string ReadBack() {
  std::ifstream in(kFile, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InPrivateDirectory inside;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::ofstream(kFile, std::ios::binary | std::ios::trunc) << bytes;

  vocamira::ScriptedTerminal terminal;
  for (int i = 0; i < 4; ++i) terminal.Type(vocamira::KeyCode::Char(27));
  vocamira::App app(terminal, true);
  vocamira::SetLanguage(app.state.language, 1);
  app.state.navigation.FileNameField = "FUZZ";
  try {
    const std::string& name = vocamira::AnsweredFileName(app.state.navigation, app.state.language);
    bool loaded = vocamira::LoadWorkingList(app.screen, app.files, name, app.state.WorkingList);
    Check(app.state.WorkingList.WordCount <= vocamira::kListCapacity);
    if (!loaded) Check(app.state.WorkingList.WordCount == 0);

    vocamira::LoadOutcome outcome =
        vocamira::LoadTestList(app.screen, app.files, "fuzz" + app.state.language.LanguageExtension,
                               app.state.TestList, app.state.test);
    int count = app.state.TestList.WordCount;
    if (outcome == vocamira::LoadOutcome::Loaded) {
      Check(count >= 4 && count <= vocamira::kListCapacity);
      Check(app.state.test.ToEnglish.Remaining == count &&
            app.state.test.ToForeign.Remaining == count);
      if (loaded) Check(app.state.WorkingList.WordCount == count);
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
