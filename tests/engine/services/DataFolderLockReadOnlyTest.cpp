// A lock file this user cannot write (left by an earlier run as another
// user) must still lock the folder: two copies of the game must never run
// on one folder because the lock file could not be opened for writing.
#include "engine/services/DataFolderLock.h"

#include "TempDir.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace {

// Runs `acquireAndHold` in a child without the rights to write the lock file
// (root ignores file modes, so a root test drops to "nobody"). The child
// reports its result as one letter, then holds the lock until the pipe closes.
struct Holder {
    pid_t pid = -1;
    int done[2] = {-1, -1};
    char verdict = '?';
    std::string message;
};

void StartHolder(const std::string& folder, Holder& holder) {
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    ASSERT_EQ(pipe(holder.done), 0);
    holder.pid = fork();
    ASSERT_GE(holder.pid, 0);
    if (holder.pid == 0) {
        close(report[0]);
        close(holder.done[1]);
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            if (nobody == nullptr || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) _exit(2);
        }
        eng::DataFolderLock lock;
        std::string message;
        const auto result = lock.acquire(folder, message);
        const char letter = result == eng::DataFolderLock::Result::ACQUIRED         ? 'A'
                            : result == eng::DataFolderLock::Result::HELD_ELSEWHERE ? 'H'
                                                                                    : 'U';
        const std::string out = std::string(1, letter) + message;
        [[maybe_unused]] const ssize_t written = write(report[1], out.data(), out.size());
        close(report[1]);
        char wait;
        [[maybe_unused]] const ssize_t got = read(holder.done[0], &wait, 1);
        _exit(0);
    }
    close(report[1]);
    close(holder.done[0]);
    std::string out;
    char chunk[512];
    for (ssize_t n; (n = read(report[0], chunk, sizeof chunk)) > 0;)
        out.append(chunk, static_cast<std::size_t>(n));
    close(report[0]);
    ASSERT_FALSE(out.empty()) << "the holder could not start";
    holder.verdict = out[0];
    holder.message = out.substr(1);
}

void StopHolder(Holder& holder) {
    close(holder.done[1]);
    waitpid(holder.pid, nullptr, 0);
}

}  // namespace

TEST(DataFolderLockReadOnlyTest, AReadOnlyLockFileStillLocksTheFolder) {
    TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    const std::string lockFile = dir.write(eng::DataFolderLock::kFileName, "12345\n");
    ASSERT_EQ(chmod(lockFile.c_str(), 0444), 0);

    Holder first;
    StartHolder(dir.path(), first);
    EXPECT_EQ(first.verdict, 'A') << first.message;
    eng::DataFolderLock second;
    std::string message;
    EXPECT_EQ(second.acquire(dir.path(), message), eng::DataFolderLock::Result::HELD_ELSEWHERE)
        << "the first copy ran unlocked: " << message;
    StopHolder(first);
    EXPECT_EQ(second.acquire(dir.path(), message), eng::DataFolderLock::Result::ACQUIRED) << message;
}

TEST(DataFolderLockReadOnlyTest, ALockFileThatCannotBeOpenedAtAllIsReportedByName) {
    TempDir dir;
    ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
    const std::string lockFile = dir.write(eng::DataFolderLock::kFileName, "");
    ASSERT_EQ(chmod(lockFile.c_str(), 0000), 0);
    Holder holder;
    StartHolder(dir.path(), holder);
    EXPECT_EQ(holder.verdict, 'U');
    EXPECT_NE(holder.message.find(lockFile), std::string::npos) << holder.message;
    StopHolder(holder);
}
