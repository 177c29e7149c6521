// The printer port against real files, devices and a stand-in spooler: what
// arrives where, and when, and which failure code each fault gives.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "failure_code.h"
#include "fixtures.h"
#include "platform/failure.h"
#include "platform/printer_port.h"

namespace vocamira {
namespace {

namespace fs = std::filesystem;
using test::CodeOf;
using test::FakeSpooler;
using test::KilledAndGone;
using test::ReadBytes;
using test::ScopedEnv;
using test::SpoolerThatNeverEnds;
using test::TempDir;
using test::WriteBytes;

const JobTicket kRawTicket{"Vocamira: animals.frn", SpoolFormat::Raw};
const JobTicket kTextTicket{"Vocamira: caf\x82.frn", SpoolFormat::Text};

// The set-up line of the printer types below the laser printer.
const std::string kEsc6Line =
    "\x1b"
    "6\r\n";

// A port that writes to a file of a folder of its own.
struct PathPort {
  TempDir dir;
  fs::path out = dir.path() / "printer.out";
  PrinterPort port = PrinterPort::ToPath(out.string());
};

// A stand-in spooler that ends every job with `exitStatus` (0 takes it, 1
// refuses it), found first on PATH, and a port that hands jobs to it.
struct SpoolerPort {
  explicit SpoolerPort(int exitStatus = 0) : lp(dir.path(), exitStatus) {}
  TempDir dir;
  FakeSpooler lp;
  PrinterPort port = PrinterPort::ToSpooler();
};

TEST(PrinterPortPath, EachItemIsAppendedAtOnce) {
  TempDir dir;
  fs::path out = dir.path() / "printer.out";
  WriteBytes(out, "earlier job\r\n");
  PrinterPort port = PrinterPort::ToPath(out.string());
  port.Send(
      "\x1b"
      "6");
  EXPECT_EQ(ReadBytes(out),
            "earlier job\r\n\x1b"
            "6");
  port.Send("\r\n");
  port.EndJob(kRawTicket);
  EXPECT_EQ(ReadBytes(out),
            "earlier job\r\n\x1b"
            "6\r\n");
  port.Send("next");
  EXPECT_EQ(ReadBytes(out),
            "earlier job\r\n\x1b"
            "6\r\nnext");
}

TEST(PrinterPortPath, MissingFileIsCreated) {
  PathPort printer;
  printer.port.Send("abc");
  printer.port.EndJob(kRawTicket);
  EXPECT_EQ(ReadBytes(printer.out), "abc");
}

struct FaultCase {
  const char* what;
  std::string path;
  int code;
};

TEST(PrinterPortPath, FaultsGiveThePrinterCodes) {
  TempDir dir;
  for (const FaultCase& c : {
           FaultCase{"a path in a missing directory", (dir.path() / "none" / "out").string(), 68},
           FaultCase{"a directory", dir.path().string(), 68},
           FaultCase{"a full device", "/dev/full", 25},
           FaultCase{"a device that is not there", "/dev/vocamira-no-such-printer", 68},
       }) {
    PrinterPort port = PrinterPort::ToPath(c.path);
    EXPECT_EQ(CodeOf([&] { port.Send(kEsc6Line); }), c.code) << c.what;
  }
  EXPECT_FALSE(fs::exists("/dev/vocamira-no-such-printer")) << "a missing device is never created";
}

TEST(PrinterPortPath, NextJobTriesAgain) {
  TempDir dir;
  fs::path out = dir.path() / "later" / "out.prn";
  PrinterPort port = PrinterPort::ToPath(out.string());
  EXPECT_EQ(CodeOf([&] { port.Send("lost"); }), 68);
  fs::create_directory(out.parent_path());
  port.Send("printed");
  port.EndJob(kRawTicket);
  EXPECT_EQ(ReadBytes(out), "printed");
}

TEST(PrinterPortPath, UnreadPipeIsNotThere) {
  TempDir dir;
  fs::path pipe = dir.path() / "printer.fifo";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  PrinterPort port = PrinterPort::ToPath(pipe.string());
  EXPECT_EQ(CodeOf([&] { port.Send("x"); }), 68);
}

TEST(PrinterPortPath, GoneReaderIsADeviceFault) {
  TempDir dir;
  fs::path pipe = dir.path() / "printer.fifo";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  PrinterPort port = PrinterPort::ToPath(pipe.string());
  port.Send("first");
  char got[16] = {};
  EXPECT_EQ(read(reader, got, sizeof got), 5);
  close(reader);
  EXPECT_EQ(CodeOf([&] { port.Send("second"); }), 25);
}

TEST(PrinterPortEnvironment, VariableReadAtEveryJob) {
  TempDir dir;
  fs::path first = dir.path() / "first.prn";
  fs::path second = dir.path() / "second.prn";
  PrinterPort port;
  {
    ScopedEnv printer("VOCAMIRA_PRINTER", first.string());
    port.Send("one");
    port.EndJob(kRawTicket);
  }
  {
    ScopedEnv printer("VOCAMIRA_PRINTER", second.string());
    port.Send("two");
    port.EndJob(kRawTicket);
  }
  EXPECT_EQ(ReadBytes(first), "one");
  EXPECT_EQ(ReadBytes(second), "two");
}

TEST(PrinterPortSpooler, OneRawJobAtTheEnd) {
  SpoolerPort spooler;
  spooler.port.Send(kEsc6Line);
  spooler.port.Send("line\r\n");
  EXPECT_FALSE(spooler.lp.Received()) << "nothing goes to the spooler before the job ends";
  spooler.port.EndJob(kRawTicket);
  ASSERT_TRUE(spooler.lp.Received());
  EXPECT_EQ(spooler.lp.Job(), kEsc6Line + "line\r\n");
  EXPECT_EQ(spooler.lp.Args(), "-t Vocamira: animals.frn -o raw\n");
}

TEST(PrinterPortSpooler, UsersDestinationReachesSpooler) {
  SpoolerPort spooler;
  ScopedEnv lpdest("LPDEST", std::string("office"));
  ScopedEnv printer("PRINTER", std::string("hall"));
  spooler.port.Send("x");
  spooler.port.EndJob(kRawTicket);
  EXPECT_EQ(spooler.lp.Destination(), "LPDEST=office PRINTER=hall\n");
}

TEST(PrinterPortSpooler, DefaultIsTheSpooler) {
  SpoolerPort spooler;
  ScopedEnv unset("VOCAMIRA_PRINTER", std::nullopt);
  PrinterPort port;
  port.Send("spooled");
  port.EndJob(kRawTicket);
  EXPECT_EQ(spooler.lp.Job(), "spooled");
}

TEST(PrinterPortSpooler, ARefusedJobIs57) {
  SpoolerPort refusing(1);
  refusing.port.Send("x");
  EXPECT_EQ(CodeOf([&] { refusing.port.EndJob(kRawTicket); }), 57);
  // The refused job is gone; the next one starts empty.
  refusing.port.Send("y");
  EXPECT_EQ(CodeOf([&] { refusing.port.EndJob(kRawTicket); }), 57);
  EXPECT_EQ(refusing.lp.Job(), "y");
}

TEST(PrinterPortSpooler, NoSpoolerIs68) {
  TempDir empty;
  ScopedEnv path("PATH", empty.path().string());
  PrinterPort port = PrinterPort::ToSpooler();
  EXPECT_EQ(CodeOf([&] { port.Send(kEsc6Line); }), 68);
}

TEST(PrinterPortSpooler, SpoolerOutputIsHidden) {
  SpoolerPort spooler;
  fs::path captured = spooler.lp.dir() / "terminal";
  int savedOut = dup(STDOUT_FILENO);
  int savedErr = dup(STDERR_FILENO);
  {
    std::FILE* file = std::fopen(captured.c_str(), "w");
    dup2(fileno(file), STDOUT_FILENO);
    dup2(fileno(file), STDERR_FILENO);
    std::fclose(file);
  }
  spooler.port.Send("x");
  spooler.port.EndJob(kRawTicket);
  dup2(savedOut, STDOUT_FILENO);
  dup2(savedErr, STDERR_FILENO);
  close(savedOut);
  close(savedErr);
  EXPECT_TRUE(spooler.lp.Received());
  EXPECT_EQ(ReadBytes(captured), "");
}

TEST(PrinterPortSpooler, EndHandsOverUnfinished) {
  SpoolerPort spooler;
  spooler.port.Send("set-up only");
  spooler.port.Finish(kRawTicket);
  EXPECT_EQ(spooler.lp.Job(), "set-up only");
}

TEST(PrinterPortSpooler, NoBytesMeanNoJob) {
  SpoolerPort spooler;
  spooler.port.EndJob(kRawTicket);
  spooler.port.Finish(kRawTicket);
  EXPECT_FALSE(spooler.lp.Received());
}

TEST(PrinterPortSpooler, FailureAtTheEndIsDropped) {
  SpoolerPort refusing(1);
  refusing.port.Send("x");
  EXPECT_NO_THROW(refusing.port.Finish(kRawTicket));
}

TEST(PrinterPortSpooler, TextJobIsUtf8TextAlone) {
  SpoolerPort spooler;
  spooler.port.SendCode(kEsc6Line);
  spooler.port.Send("le caf\x82");
  spooler.port.Send("\r\n");
  spooler.port.SendCode("\r\n\r\n\r\n\r\n\r\n\r\n");
  spooler.port.EndJob(kTextTicket);
  EXPECT_EQ(spooler.lp.Job(), "le caf\u00e9\n");
  EXPECT_EQ(spooler.lp.Args(), "-t Vocamira: caf\u00e9.frn -o document-format=text/plain\n");
}

TEST(PrinterPortSpooler, EmptyTextJobIsNotHandedOver) {
  SpoolerPort spooler;
  spooler.port.SendCode(kEsc6Line);
  spooler.port.EndJob(kTextTicket);
  spooler.port.SendCode(kEsc6Line);
  EXPECT_TRUE(spooler.port.Finish(kTextTicket));
  EXPECT_FALSE(spooler.lp.Received());
}

TEST(PrinterPortSpooler, PathGetsBytesAsSent) {
  PathPort printer;
  printer.port.SendCode(kEsc6Line);
  printer.port.Send("caf\x82\r\n");
  printer.port.EndJob(kTextTicket);
  EXPECT_EQ(ReadBytes(printer.out), kEsc6Line + "caf\x82\r\n");
}

TEST(PrinterPortSpooler, RunsInItsOwnSession) {
  SpoolerPort spooler;
  // A descriptor left open across exec by mistake, as a log file might be;
  // high enough to be none of the shell's own.
  int stray = dup2(STDERR_FILENO, 57);
  ASSERT_EQ(stray, 57);
  fs::path marker = spooler.dir.path() / "stray";
  std::string check =
      "[ -e /proc/$$/fd/" + std::to_string(stray) + " ] && touch '" + marker.string() + "'\n";
  std::string script = ReadBytes(spooler.dir.path() / "lp");
  WriteBytes(spooler.dir.path() / "lp", script.insert(script.find('\n') + 1, check));
  spooler.port.Send("x");
  spooler.port.EndJob(kRawTicket);
  close(stray);
  EXPECT_NE(spooler.lp.Session(), getsid(0));
  EXPECT_FALSE(fs::exists(marker)) << "the spooler saw a file of the program";
}

TEST(PrinterPortSpooler, IgnoredChildSignalKeepsAnswer) {
  SpoolerPort spooler;
  struct sigaction ignore {};
  struct sigaction saved {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGCHLD, &ignore, &saved);
  spooler.port.Send("x");
  int code = CodeOf([&] { spooler.port.EndJob(kRawTicket); });
  sigaction(SIGCHLD, &saved, nullptr);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(spooler.lp.Job(), "x");
}

// A spooler that never ends is given the port's bound, then stopped with
// everything it started.
TEST(PrinterPortSpooler, SilentIsStoppedAs57) {
  TempDir spoolerDir;
  SpoolerThatNeverEnds lp(spoolerDir.path());
  PrinterPort port = PrinterPort::ToSpooler(std::chrono::milliseconds(300));
  port.Send("x");
  EXPECT_EQ(CodeOf([&] { port.EndJob(kRawTicket); }), 57);
  auto [spooler, helper] = lp.Pids();
  EXPECT_TRUE(KilledAndGone(spooler));
  EXPECT_TRUE(KilledAndGone(helper));
}

TEST(PrinterPortSpooler, SilentAtTheEndIsReported) {
  TempDir spoolerDir;
  SpoolerThatNeverEnds lp(spoolerDir.path());
  PrinterPort port = PrinterPort::ToSpooler(std::chrono::milliseconds(300));
  port.SendCode(
      "\x1b"
      "6\r\n");
  EXPECT_FALSE(port.Finish(kRawTicket));
  EXPECT_TRUE(KilledAndGone(lp.Pids().first));
}

// PATH entries that are not absolute name the lists folder (the current
// directory) or folders below it; an lp there is never run.
TEST(SpoolerSearch, OnlyAbsoluteEntriesOfPathAreSearched) {
  TempDir system;
  TempDir lists;
  lists.Enter();
  fs::create_directories(lists.path() / "bin");
  fs::path ran = lists.path() / "ran";
  for (const fs::path& planted : {lists.path() / "lp", lists.path() / "bin" / "lp"}) {
    WriteBytes(planted, "#!/bin/sh\n: > '" + ran.string() + "'\n");
    chmod(planted.c_str(), 0755);
  }
  FakeSpooler real(system.path(), 0);
  for (const std::string& path :
       {std::string(":"), std::string("."), std::string("bin"), std::string("./bin:.:")}) {
    ScopedEnv onlyRelative("PATH", path);
    EXPECT_EQ(FindSpooler(), "") << path;
    PrinterPort port = PrinterPort::ToSpooler();
    EXPECT_EQ(CodeOf([&] { port.Send("x"); }), 68) << path;
    ScopedEnv withSystem("PATH", path + ":" + system.path().string());
    EXPECT_EQ(FindSpooler(), (system.path() / "lp").string()) << path;
    port.Send(path);
    port.EndJob(kRawTicket);
    EXPECT_EQ(real.Job(), path);
  }
  EXPECT_FALSE(fs::exists(ran)) << "an lp among the lists was run";
}

}  // namespace
}  // namespace vocamira
