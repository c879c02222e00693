// One running game per data folder: a second holder is refused with a
// message naming the folder and the holder, the lock ends with its process
// however that process ends, and a folder that cannot hold a lock file is
// reported as such rather than as taken.
#include "engine/services/DataFolderLock.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

TEST(DataFolderLockTest, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    TempDir dir;
    const std::string folder = dir.file("data");
    eng::DataFolderLock first;
    std::string message;
    ASSERT_EQ(first.acquire(folder, message), eng::DataFolderLock::Result::ACQUIRED);
    EXPECT_TRUE(first.isHeld());

    eng::DataFolderLock second;
    EXPECT_EQ(second.acquire(folder, message), eng::DataFolderLock::Result::HELD_ELSEWHERE);
    EXPECT_FALSE(second.isHeld());
    EXPECT_NE(message.find("\"" + folder + "\""), std::string::npos) << message;
    EXPECT_NE(message.find("process " + std::to_string(::getpid())), std::string::npos) << message;

    first.release();
    EXPECT_EQ(second.acquire(folder, message), eng::DataFolderLock::Result::ACQUIRED);
}

TEST(DataFolderLockTest, LockEndsWithAKilledHolder) {
    TempDir dir;
    const std::string folder = dir.file("data");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        eng::DataFolderLock held;
        std::string message;
        const char verdict =
            held.acquire(folder, message) == eng::DataFolderLock::Result::ACQUIRED ? 'y' : 'n';
        if (write(ready[1], &verdict, 1) != 1) _exit(2);
        pause();  // killed below, never releasing
        _exit(0);
    }
    char verdict = 0;
    ASSERT_EQ(read(ready[0], &verdict, 1), 1);
    ASSERT_EQ(verdict, 'y');
    eng::DataFolderLock mine;
    std::string message;
    EXPECT_EQ(mine.acquire(folder, message), eng::DataFolderLock::Result::HELD_ELSEWHERE);
    EXPECT_NE(message.find(std::to_string(child)), std::string::npos) << message;
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_EQ(mine.acquire(folder, message), eng::DataFolderLock::Result::ACQUIRED);
    close(ready[0]);
    close(ready[1]);
}

TEST(DataFolderLockTest, FolderThatCannotHoldALockFileIsUnavailable) {
    TempDir dir;
    const std::string blocker = dir.write("blocker", "a file where the folder should be");
    eng::DataFolderLock lock;
    std::string message;
    EXPECT_EQ(lock.acquire(blocker, message), eng::DataFolderLock::Result::UNAVAILABLE);
    EXPECT_NE(message.find(blocker), std::string::npos) << message;
}
