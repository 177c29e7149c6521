// The printer port against real files, devices and a stand-in spooler: what
// arrives where, and when, and which failure code each fault gives.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "printing/printer_port.h"
#include "shell/failure.h"

namespace vocamira {
namespace {

namespace fs = std::filesystem;

// Bytes are sent through a PrinterPort and then looked for at the far end: a file, pipe or device
// for a path, a shell script named lp for the spooler. On a path they arrive with each Send, while
// the spooler gets them when EndJob or Finish closes the job. CodeOf turns a thrown Failure into a
// number to compare. The helper objects undo their changes to the disk and the environment when
// they go out of scope.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "vocamira-port-XXXXXX").string();
    // mkdtemp writes the real name over the X's in the buffer, so pattern holds the folder's path
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    // With an error_code, remove_all reports trouble without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The failure code `action` throws, 0 when it succeeds.
int CodeOf(const std::function<void()>& action) {
  // Only Failure is turned into a code; an exception of another type passes through and fails the
  // test.
  try {
    action();
  } catch (const Failure& failure) {
    return failure.code;
  }
  return 0;
}

// Sets an environment variable for the life of the object.
class EnvVar {
 public:
  EnvVar(const char* name, const std::optional<std::string>& value) : name_(name) {
    // The value is copied because setenv may invalidate the pointer getenv returned. old_ stays
    // empty for a variable that was not set, so the destructor can tell that from one set to "".
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvVar() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PrinterPortPath, EveryItemIsAppendedTheMomentItIsSent) {
  TempDir dir;
  fs::path out = dir.path() / "printer.out";
  WriteAll(out, "earlier job\r\n");
  PrinterPort port = PrinterPort::ToPath(out.string());
  port.Send(
      "\x1b"
      "6");
  // Read before EndJob, so bytes held back until the end of the job would fail here.
  EXPECT_EQ(ReadAll(out),
            "earlier job\r\n\x1b"
            "6");
  port.Send("\r\n");
  port.EndJob();
  EXPECT_EQ(ReadAll(out),
            "earlier job\r\n\x1b"
            "6\r\n");
  port.Send("next");
  EXPECT_EQ(ReadAll(out),
            "earlier job\r\n\x1b"
            "6\r\nnext");
}

TEST(PrinterPortPath, AMissingFileIsCreatedInAnExistingDirectory) {
  TempDir dir;
  fs::path out = dir.path() / "new.prn";
  PrinterPort port = PrinterPort::ToPath(out.string());
  port.Send("abc");
  port.EndJob();
  EXPECT_EQ(ReadAll(out), "abc");
}

struct FaultCase {
  const char* what;
  std::string path;
  int code;
};

TEST(PrinterPortPath, FaultsGiveThePrinterCodes) {
  TempDir dir;
  // 68 stands for a path that cannot be opened, 25 for a write that fails after the open:
  // /dev/full opens normally and refuses each write for lack of space.
  for (const FaultCase& c : {
           FaultCase{"a path in a missing directory", (dir.path() / "none" / "out").string(), 68},
           FaultCase{"a directory", dir.path().string(), 68},
           FaultCase{"a full device", "/dev/full", 25},
           FaultCase{"a device that is not there", "/dev/vocamira-no-such-printer", 68},
       }) {
    PrinterPort port = PrinterPort::ToPath(c.path);
    EXPECT_EQ(CodeOf([&] {
                port.Send(
                    "\x1b"
                    "6\r\n");
              }),
              c.code)
        << c.what;
  }
  EXPECT_FALSE(fs::exists("/dev/vocamira-no-such-printer")) << "a missing device is never created";
}

TEST(PrinterPortPath, AfterAFaultTheNextJobTriesTheDeviceAgain) {
  TempDir dir;
  fs::path out = dir.path() / "later" / "out.prn";
  PrinterPort port = PrinterPort::ToPath(out.string());
  // The failed bytes are not kept for later: once the folder exists, the file holds "printed"
  // alone.
  EXPECT_EQ(CodeOf([&] { port.Send("lost"); }), 68);
  fs::create_directory(out.parent_path());
  port.Send("printed");
  port.EndJob();
  EXPECT_EQ(ReadAll(out), "printed");
}

TEST(PrinterPortPath, ANamedPipeNobodyReadsIsAPrinterThatIsNotThere) {
  TempDir dir;
  fs::path pipe = dir.path() / "printer.fifo";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  PrinterPort port = PrinterPort::ToPath(pipe.string());
  // An ordinary blocking open for writing would wait here until a reader came; Send has to return
  // with 68 instead.
  EXPECT_EQ(CodeOf([&] { port.Send("x"); }), 68);
}

TEST(PrinterPortPath, APipeWhoseReaderWentAwayIsADeviceFaultNotTheProgramsEnd) {
  TempDir dir;
  fs::path pipe = dir.path() / "printer.fifo";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // O_NONBLOCK lets the read end open while there is no writer yet; without it this call would
  // hang the test.
  int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  PrinterPort port = PrinterPort::ToPath(pipe.string());
  port.Send("first");
  char got[16] = {};
  EXPECT_EQ(read(reader, got, sizeof got), 5);
  // With the last reader gone, a write to the pipe raises SIGPIPE, which by default ends the
  // process. The test can reach its check only if the port turns that into a Failure.
  close(reader);
  EXPECT_EQ(CodeOf([&] { port.Send("second"); }), 25);
}

TEST(PrinterPortEnvironment, VocamiraPrinterIsReadAtTheStartOfEveryJob) {
  TempDir dir;
  fs::path first = dir.path() / "first.prn";
  fs::path second = dir.path() / "second.prn";
  // One port serves both jobs and is made before either value is set, so a path looked up once and
  // kept could not pass.
  PrinterPort port;
  {
    EnvVar printer("VOCAMIRA_PRINTER", first.string());
    port.Send("one");
    port.EndJob();
  }
  {
    EnvVar printer("VOCAMIRA_PRINTER", second.string());
    port.Send("two");
    port.EndJob();
  }
  EXPECT_EQ(ReadAll(first), "one");
  EXPECT_EQ(ReadAll(second), "two");
}

// A stand-in `lp` first on PATH: it records its arguments, the destination
// variables and its standard input, talks on both of its outputs as the
// real one does, and exits with the given status.
class FakeSpooler {
 public:
  explicit FakeSpooler(int exitStatus)
      : path_("PATH", (dir_.path() / "bin").string() + ":/usr/bin:/bin") {
    fs::create_directory(dir_.path() / "bin");
    fs::path script = dir_.path() / "bin" / "lp";
    std::string d = dir_.path().string();
    WriteAll(script,
             "#!/bin/sh\n"
             "echo \"$*\" > '" +
                 d +
                 "/args'\n"
                 "echo \"LPDEST=$LPDEST PRINTER=$PRINTER\" > '" +
                 d +
                 "/dest'\n"
                 "/bin/cat > '" +
                 d + "/job.tmp' && /bin/mv '" + d + "/job.tmp' '" + d +
                 "/job'\n"
                 "echo 'request id is office-1 (1 file(s))'\n"
                 "echo 'lp: some complaint' >&2\n"
                 "exit " +
                 std::to_string(exitStatus) + "\n");
    // The shell script must be executable to be run as lp from PATH.
    chmod(script.c_str(), 0755);
  }
  // The script gathers its input in job.tmp and renames it when cat has finished, so a job file
  // means the whole input was read.
  bool Received() const { return fs::exists(dir_.path() / "job"); }
  std::string Job() const { return ReadAll(dir_.path() / "job"); }
  std::string Args() const { return ReadAll(dir_.path() / "args"); }
  std::string Destination() const { return ReadAll(dir_.path() / "dest"); }
  const fs::path& dir() const { return dir_.path(); }

 private:
  // dir_ must stay declared before path_, whose initializer uses it. Destruction runs the other
  // way, so PATH is restored before the folder with the script is removed.
  TempDir dir_;
  EnvVar path_;
};

TEST(PrinterPortSpooler, TheWholeJobIsHandedOverAsOneRawJobAtItsEnd) {
  FakeSpooler lp(0);
  PrinterPort port = PrinterPort::ToSpooler();
  port.Send(
      "\x1b"
      "6\r\n");
  port.Send("line\r\n");
  EXPECT_FALSE(lp.Received()) << "nothing goes to the spooler before the job ends";
  port.EndJob();
  ASSERT_TRUE(lp.Received());
  EXPECT_EQ(lp.Job(),
            "\x1b"
            "6\r\nline\r\n");
  // The script's echo adds the newline; the port passes just the two arguments.
  EXPECT_EQ(lp.Args(), "-o raw\n");
}

TEST(PrinterPortSpooler, TheUsersDestinationReachesTheSpooler) {
  FakeSpooler lp(0);
  EnvVar lpdest("LPDEST", std::string("office"));
  EnvVar printer("PRINTER", std::string("hall"));
  PrinterPort port = PrinterPort::ToSpooler();
  port.Send("x");
  port.EndJob();
  EXPECT_EQ(lp.Destination(), "LPDEST=office PRINTER=hall\n");
}

TEST(PrinterPortSpooler, WithoutVocamiraPrinterJobsGoToTheSpooler) {
  FakeSpooler lp(0);
  // Clears a value the test run may have inherited, which would send the job elsewhere; the old
  // value comes back at the end of the test.
  EnvVar unset("VOCAMIRA_PRINTER", std::nullopt);
  PrinterPort port;
  port.Send("spooled");
  port.EndJob();
  EXPECT_EQ(lp.Job(), "spooled");
}

TEST(PrinterPortSpooler, ARefusedJobIs57) {
  FakeSpooler lp(1);
  PrinterPort port = PrinterPort::ToSpooler();
  port.Send("x");
  // The script reads the job and then exits with 1, so the refusal shows at EndJob, not at Send.
  EXPECT_EQ(CodeOf([&] { port.EndJob(); }), 57);
  // The refused job is gone; the next one starts empty.
  port.Send("y");
  EXPECT_EQ(CodeOf([&] { port.EndJob(); }), 57);
  // "xy" here would mean that the refused job had been kept and sent again.
  EXPECT_EQ(lp.Job(), "y");
}

TEST(PrinterPortSpooler, NoSpoolerOnTheMachineIs68AtTheFirstByte) {
  TempDir empty;
  // PATH names one empty folder, so no lp can be found, even on a machine that has one.
  EnvVar path("PATH", empty.path().string());
  PrinterPort port = PrinterPort::ToSpooler();
  EXPECT_EQ(CodeOf([&] {
              port.Send(
                  "\x1b"
                  "6\r\n");
            }),
            68);
}

TEST(PrinterPortSpooler, NothingTheSpoolerSaysReachesTheTerminal) {
  FakeSpooler lp(0);
  fs::path captured = lp.dir() / "terminal";
  int savedOut = dup(STDOUT_FILENO);
  int savedErr = dup(STDERR_FILENO);
  {
    std::FILE* file = std::fopen(captured.c_str(), "w");
    // Both outputs now lead to the file and stay open after fclose, which closes just the
    // descriptor fopen made. A child that inherits them would write the script's two messages
    // there.
    dup2(fileno(file), STDOUT_FILENO);
    dup2(fileno(file), STDERR_FILENO);
    std::fclose(file);
  }
  PrinterPort port = PrinterPort::ToSpooler();
  port.Send("x");
  port.EndJob();
  // The real outputs return before the checks, so a failure message is not written into the
  // captured file.
  dup2(savedOut, STDOUT_FILENO);
  dup2(savedErr, STDERR_FILENO);
  close(savedOut);
  close(savedErr);
  EXPECT_TRUE(lp.Received());
  EXPECT_EQ(ReadAll(captured), "");
}

TEST(PrinterPortSpooler, TheProgramsEndHandsOverAnUnfinishedJob) {
  FakeSpooler lp(0);
  PrinterPort port = PrinterPort::ToSpooler();
  port.Send("set-up only");
  // Finish stands in for EndJob here and has to hand over what was sent so far.
  port.Finish();
  EXPECT_EQ(lp.Job(), "set-up only");
}

TEST(PrinterPortSpooler, NoBytesMeanNoJob) {
  FakeSpooler lp(0);
  PrinterPort port = PrinterPort::ToSpooler();
  port.EndJob();
  port.Finish();
  EXPECT_FALSE(lp.Received());
}

TEST(PrinterPortSpooler, AFailureAtTheProgramsEndIsDropped) {
  FakeSpooler lp(1);
  PrinterPort port = PrinterPort::ToSpooler();
  port.Send("x");
  // The same refusal makes EndJob throw 57; Finish has to swallow it.
  EXPECT_NO_THROW(port.Finish());
}

}  // namespace
}  // namespace vocamira
