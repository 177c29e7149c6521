#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <thread>

#include "platform/descriptor.h"

namespace vocamira {
namespace {

// A pipe whose writing end does not block, as a terminal shared with a shell
// that set O_NONBLOCK may be; more than the pipe holds is written to it.
class NonBlockingPipe : public ::testing::Test {
 protected:
  NonBlockingPipe() {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    readEnd = fds[0];
    writeEnd = fds[1];
    fcntl(writeEnd, F_SETFL, fcntl(writeEnd, F_GETFL) | O_NONBLOCK);
    bytes.assign(std::size_t{4} << 20, 'x');
  }
  ~NonBlockingPipe() override {
    if (readEnd >= 0) close(readEnd);
    if (writeEnd >= 0) close(writeEnd);
  }

  int readEnd = -1;
  int writeEnd = -1;
  std::string bytes;
};

TEST_F(NonBlockingPipe, WriteAllWaitingSendsAll) {
  std::string received;
  std::thread reader([&] {
    char buffer[65536];
    ssize_t got = 0;
    while ((got = read(readEnd, buffer, sizeof buffer)) > 0) {
      received.append(buffer, static_cast<std::size_t>(got));
    }
  });
  bool written = WriteAllWaiting(writeEnd, bytes);
  close(writeEnd);
  writeEnd = -1;
  reader.join();
  EXPECT_TRUE(written);
  EXPECT_EQ(received.size(), bytes.size());
}

TEST_F(NonBlockingPipe, WriteAllFailsWithEagain) {
  EXPECT_FALSE(WriteAll(writeEnd, bytes));
  EXPECT_EQ(errno, EAGAIN);
}

}  // namespace
}  // namespace vocamira
