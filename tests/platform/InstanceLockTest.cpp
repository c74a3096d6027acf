/*
 * Checks that only one InstanceLock at a time holds a directory, both between objects in one
 * process and between processes. For the latter a forked child tries the lock, sends its result
 * through a pipe and, if successful, keeps holding it until killed. The final test covers the
 * raise request, a message that a refused copy leaves in the directory for the holder to take.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "engine/platform/InstanceLock.h"
#include "tests/platform/FileTestSupport.h"

namespace {

using qz::InstanceLock;
using qz::testing::TempDir;

// Runs a second "copy of the game" in a child process: it tries the lock,
// reports the result through its exit status and, when it got the lock,
// holds it until it is killed.
pid_t startSecondCopy(const std::string& dir, int report[2]) {
    const pid_t pid = ::fork();
    // The child stays inside this branch and leaves by _exit, so it never returns into the test or
    // runs the parent's clean-up.
    if (pid == 0) {
        ::close(report[0]);
        InstanceLock lock(dir);
        // Sent as one byte through the pipe, because a child that holds the lock stays alive and
        // has no exit status to give yet.
        const char result = static_cast<char>(lock.acquire());
        [[maybe_unused]] ssize_t n = ::write(report[1], &result, 1);
        if (lock.held()) {
            ::pause();
        }
        ::_exit(0);
    }
    return pid;
}

TEST(InstanceLock, OneHolderAtATimeWithinAProcess) {
    TempDir dir;
    InstanceLock first(dir.path());
    InstanceLock second(dir.path());
    ASSERT_EQ(first.acquire(), InstanceLock::Result::kTaken);
    EXPECT_EQ(second.acquire(), InstanceLock::Result::kHeldElsewhere);
    // The holder is this very process, so the refused object must report our own id.
    EXPECT_EQ(second.holderPid(), static_cast<long>(::getpid()));
    EXPECT_FALSE(second.held());
    const std::string message = second.refusalMessage(InstanceLock::Result::kHeldElsewhere);
    EXPECT_NE(message.find(std::to_string(::getpid())), std::string::npos) << message;
    EXPECT_NE(message.find(dir.path()), std::string::npos) << message;
    EXPECT_EQ(first.refusalMessage(InstanceLock::Result::kTaken), "");

    // After the release the roles swap, and the former holder is refused like any other.
    first.release();
    EXPECT_EQ(second.acquire(), InstanceLock::Result::kTaken);
    EXPECT_EQ(first.acquire(), InstanceLock::Result::kHeldElsewhere);
}

TEST(InstanceLock, SecondProcessIsRefusedAndTheLockDiesWithItsHolder) {
    TempDir dir;
    {
        // The inner block ends this lock's life before the second child starts, so that child can
        // take it.
        InstanceLock mine(dir.path());
        ASSERT_EQ(mine.acquire(), InstanceLock::Result::kTaken);
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = startSecondCopy(dir.path(), report);
        ::close(report[1]);
        char result = -1;
        // Blocks until the child has tried the lock. The parent has closed its own writing end, so
        // a child that dies early gives 0 here instead of a wait without end.
        ASSERT_EQ(::read(report[0], &result, 1), 1);
        ::close(report[0]);
        EXPECT_EQ(result, static_cast<char>(InstanceLock::Result::kHeldElsewhere));
        int status = 0;
        ::waitpid(child, &status, 0);
    }

    // Now the child holds it, and is killed as a crash would end it.
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = startSecondCopy(dir.path(), report);
    ::close(report[1]);
    char result = -1;
    ASSERT_EQ(::read(report[0], &result, 1), 1);
    ::close(report[0]);
    ASSERT_EQ(result, static_cast<char>(InstanceLock::Result::kTaken));
    // This object did not exist when the child was forked; it meets the lock purely as a
    // latecomer.
    InstanceLock mine(dir.path());
    EXPECT_EQ(mine.acquire(), InstanceLock::Result::kHeldElsewhere);
    EXPECT_EQ(mine.holderPid(), static_cast<long>(child));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // SIGKILL runs no destructor, so the lock must end with the process. Waiting for the child
    // first makes sure it is gone before this attempt.
    EXPECT_EQ(mine.acquire(), InstanceLock::Result::kTaken);
}

TEST(InstanceLock, MissingDirectoryFails) {
    TempDir dir;
    InstanceLock lock(dir.file("no/such/dir"));
    // An unusable directory is reported apart from a lock held by someone else.
    EXPECT_EQ(lock.acquire(), InstanceLock::Result::kFailed);
    EXPECT_FALSE(lock.held());
}

}  // namespace

TEST(InstanceLock, RaiseRequestIsTakenOnceAndAStaleOneDiesWithANewHolder) {
    TempDir dir;
    InstanceLock holder(dir.path());
    InstanceLock second(dir.path());
    // Taking the lock discards a request left earlier, so a new holder does not react to a message
    // meant for a previous one.
    ASSERT_TRUE(second.requestRaise());  // left before anyone holds the folder
    ASSERT_EQ(holder.acquire(), InstanceLock::Result::kTaken);
    EXPECT_FALSE(holder.takeRaiseRequest());

    ASSERT_TRUE(second.requestRaise());
    // Looking at the request leaves it in place; taking it removes it, so the second take finds
    // nothing and the sender sees it is no longer pending.
    EXPECT_TRUE(second.raiseRequestPending());
    EXPECT_TRUE(holder.takeRaiseRequest());
    EXPECT_FALSE(holder.takeRaiseRequest());
    EXPECT_FALSE(second.raiseRequestPending());

    // A request withdrawn in time never reaches the holder.
    ASSERT_TRUE(second.requestRaise());
    second.withdrawRaiseRequest();
    EXPECT_FALSE(holder.takeRaiseRequest());
}
