#include "common/record_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <optional>
#include <string>

#include "common/files.h"
#include "support/stand_ins.h"
#include "support/temp_folder.h"

namespace pellomar {
namespace {

// Whether someone else holds the lock on the file `path` names now.
bool lockedByOther(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return busy;
}

// Whether process `pid` waits for a flock, as the kernel lists it.
bool waitsForALock(pid_t pid) {
  std::ifstream locks("/proc/locks");
  std::string line, waiter = " " + std::to_string(pid) + " ";
  while (std::getline(locks, line))
    if (line.find("-> FLOCK") != std::string::npos && line.find(waiter) != std::string::npos)
      return true;
  return false;
}

class RecordLockTest : public ::testing::Test {
 protected:
  std::filesystem::path file() const { return folder_ / "agents.json"; }
  pellomar::testing::TempFolder folder_;
};

TEST_F(RecordLockTest, MakesAMissingRecordEmptyAndHoldsItsLock) {
  RecordLock lock(file());
  ASSERT_TRUE(lock.held());
  EXPECT_EQ(readFile(file()), "");
  struct stat st {};
  ASSERT_EQ(::stat(file().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_TRUE(lockedByOther(file()));
}

// The lock is only ever taken on a regular file in the record's own place.
TEST_F(RecordLockTest, TakesNoLockThroughAStandIn) {
  auto elsewhere = folder_ / "elsewhere.json";
  ASSERT_TRUE(replaceFile(elsewhere, "theirs"));
  for (const auto& standIn : pellomar::testing::standIns()) {
    std::filesystem::remove(file());
    ASSERT_TRUE(standIn.place(file(), elsewhere)) << standIn.name;
    RecordLock lock(file());
    EXPECT_FALSE(lock.held()) << standIn.name;
    EXPECT_FALSE(lockedByOther(elsewhere)) << standIn.name;
  }
  EXPECT_EQ(readFile(elsewhere), "theirs");
}

// A writer waiting while the holder renames a new record into place must end up holding the
// new file's lock: the old file's guards nothing, and a third writer would go straight in.
TEST_F(RecordLockTest, AWaiterTakesTheLockOfTheFileThatReplacedTheOne) {
  ASSERT_TRUE(replaceFile(file(), "old"));
  // The waiter starts before the first lock is taken: a copy of its descriptor, inherited
  // through fork, would hold the lock for the waiter too.
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  pid_t waiter = ::fork();
  ASSERT_GE(waiter, 0);
  if (waiter == 0) {
    char byte;
    ::close(go[1]);
    if (::read(go[0], &byte, 1) != 1) ::_exit(2);
    RecordLock second(file());
    ::_exit(second.held() && readFile(file()) == "new" && lockedByOther(file()) ? 0 : 1);
  }
  ::close(go[0]);
  std::optional<RecordLock> first(std::in_place, file());
  ASSERT_TRUE(first->held());
  ASSERT_EQ(::write(go[1], "g", 1), 1);
  ::close(go[1]);
  int status = 0;
  while (!waitsForALock(waiter)) {
    ASSERT_EQ(::waitpid(waiter, &status, WNOHANG), 0) << "the waiter ended before it waited";
    ::usleep(1000);
  }
  ASSERT_TRUE(replaceFile(file(), "new"));
  first.reset();
  ASSERT_EQ(::waitpid(waiter, &status, 0), waiter);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace pellomar
