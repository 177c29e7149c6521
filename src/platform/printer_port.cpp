#include "platform/printer_port.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

#include "platform/failure.h"
#include "platform/text_job.h"

namespace vocamira {
namespace {

constexpr const char* kPrinterVariable = "VOCAMIRA_PRINTER";

// A missing device is a printer that is not there; creating a plain file in
// its place would swallow the printout unseen. Any other missing path becomes
// a new file, so a printout can be sent to a file by name.
bool MayCreate(const std::string& path) {
  return path.rfind("/dev/", 0) != 0;
}

// Opened without waiting, so a named pipe that nobody reads is a printer that
// is not there rather than a screen that hangs; writes then wait as a
// printer port does.
int OpenForAppend(const std::string& path) {
  int flags = O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  if (MayCreate(path)) flags |= O_CREAT;
  int fd = -1;
  do {
    fd = open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// A write to a pipe whose reader has gone would raise SIGPIPE and end the
// program with the terminal in disorder; with the signal held back the write
// fails with EPIPE instead, and the signal it left pending is taken away.
ssize_t WriteWithoutSigpipe(int fd, const char* bytes, std::size_t size) {
  sigset_t pipeOnly;
  sigset_t previous;
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous);
  ssize_t n = write(fd, bytes, size);
  int error = errno;
  if (n < 0 && error == EPIPE) {
    timespec now{};
    sigtimedwait(&pipeOnly, nullptr, &now);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  errno = error;
  return n;
}

// An I/O error is a printer that failed while printing; every other refusal
// (no space, a full device) is a device fault.
int WriteFailureCode(int error) {
  return error == EIO ? failure::kDeviceIoError : failure::kDeviceFault;
}

}  // namespace

PrinterPort PrinterPort::ToPath(std::string path) {
  PrinterPort port;
  port.route_ = Route::Path;
  port.fixedPath_ = std::move(path);
  return port;
}

PrinterPort PrinterPort::ToSpooler(std::chrono::milliseconds waitBound) {
  PrinterPort port;
  port.route_ = Route::Spooler;
  port.waitBound_ = waitBound;
  return port;
}

PrinterPort::PrinterPort(PrinterPort&& other) noexcept {
  *this = std::move(other);
}

PrinterPort& PrinterPort::operator=(PrinterPort&& other) noexcept {
  if (this == &other) return *this;
  CloseDevice();
  route_ = other.route_;
  fixedPath_ = std::move(other.fixedPath_);
  waitBound_ = other.waitBound_;
  inJob_ = other.inJob_;
  spooling_ = other.spooling_;
  fd_ = std::exchange(other.fd_, -1);
  everyByte_ = std::move(other.everyByte_);
  textOnly_ = std::move(other.textOnly_);
  other.Reset();
  return *this;
}

PrinterPort::~PrinterPort() {
  CloseDevice();
}

std::string PrinterPort::PathForJob() const {
  if (route_ == Route::Path) return fixedPath_;
  if (route_ == Route::Environment) {
    const char* named = std::getenv(kPrinterVariable);
    if (named != nullptr) return named;
  }
  return {};
}

bool PrinterPort::GoesToSpooler() const {
  return inJob_ ? spooling_ : PathForJob().empty();
}

void PrinterPort::BeginJob() {
  std::string path = PathForJob();
  if (!path.empty()) {
    int fd = OpenForAppend(path);
    if (fd < 0) Fail(failure::kDeviceUnavailable);
    fd_ = fd;
    spooling_ = false;
  } else {
    // Tell the user now, not after the whole document, that nothing can print.
    if (FindSpooler().empty()) Fail(failure::kDeviceUnavailable);
    spooling_ = true;
    everyByte_.clear();
    textOnly_.clear();
  }
  inJob_ = true;
}

void PrinterPort::Send(std::string_view text) {
  Take(text, true);
}

void PrinterPort::SendCode(std::string_view codes) {
  Take(codes, false);
}

void PrinterPort::Take(std::string_view bytes, bool isText) {
  if (!inJob_) BeginJob();
  if (!spooling_) {
    WriteToDevice(bytes);
    return;
  }
  everyByte_.append(bytes);
  if (isText) textOnly_.append(bytes);
}

void PrinterPort::WriteToDevice(std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = WriteWithoutSigpipe(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      int code = n < 0 ? WriteFailureCode(errno) : failure::kDeviceFault;
      // What was sent stays sent; the next job starts afresh.
      Reset();
      Fail(code);
    }
    done += static_cast<std::size_t>(n);
  }
}

SpoolOutcome PrinterPort::HandOver(const JobTicket& ticket) {
  SpoolJob job{ToSpoolerText(ticket.title), ticket.format};
  std::string document =
      ticket.format == SpoolFormat::Raw ? std::move(everyByte_) : ToSpoolerText(textOnly_);
  // The next job starts afresh, whatever the spooler makes of this one.
  Reset();
  if (document.empty()) return SpoolOutcome::Accepted;
  return SubmitJob(document, job, waitBound_);
}

void PrinterPort::EndJob(const JobTicket& ticket) {
  if (!inJob_) return;
  if (!spooling_) {
    Reset();
    return;
  }
  switch (HandOver(ticket)) {
    case SpoolOutcome::Accepted:
      return;
    case SpoolOutcome::NoSpooler:
      Fail(failure::kDeviceUnavailable);
    case SpoolOutcome::Refused:
    case SpoolOutcome::NoAnswer:
      Fail(failure::kDeviceIoError);
  }
}

bool PrinterPort::Finish(const JobTicket& ticket) noexcept {
  bool pending = inJob_ && spooling_;
  SpoolOutcome outcome = pending ? HandOver(ticket) : SpoolOutcome::Accepted;
  Reset();
  return outcome != SpoolOutcome::NoAnswer;
}

void PrinterPort::CloseDevice() noexcept {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

void PrinterPort::Reset() noexcept {
  CloseDevice();
  inJob_ = false;
  spooling_ = false;
  everyByte_.clear();
  textOnly_.clear();
}

}  // namespace vocamira
