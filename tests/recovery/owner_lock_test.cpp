// Who owns a recovery file or a lock, whether that program still runs, and the document lock.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "../support/temp_dir.h"
#include "recovery/document_lock.h"
#include "recovery/process_owner.h"

namespace toburi::recovery {
namespace {

using test::TempDir;

ProcessOwner Owner(int pid, std::uint64_t start, const char *host = "here",
                   const char *boot = "b1") {
  return ProcessOwner{pid, host, boot, start};
}

struct OwnerCase {
  const char *name;
  ProcessOwner owner;
  std::optional<std::uint64_t> running;  // what the probe says of owner.pid
  OwnerState expected;
};

class OwnerRule : public testing::TestWithParam<OwnerCase> {};

TEST_P(OwnerRule, Applies) {
  const OwnerCase &c = GetParam();
  const ProcessOwner self = Owner(100, 5000);
  auto probe = [&](int) { return c.running; };
  EXPECT_EQ(CheckOwner(c.owner, self, probe), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OwnerRule,
    testing::Values(
        OwnerCase{"itself", Owner(100, 5000), 5000, OwnerState::kThisProcess},
        OwnerCase{"running", Owner(200, 7000), 7000, OwnerState::kAlive},
        OwnerCase{"no_such_process", Owner(200, 7000), std::nullopt, OwnerState::kGone},
        OwnerCase{"id_given_to_another_program", Owner(200, 7000), 9000, OwnerState::kGone},
        OwnerCase{"same_id_earlier_run_of_this_one", Owner(100, 4000), 5000, OwnerState::kGone},
        OwnerCase{"start_unknown_counts_as_running", Owner(200, 0), 9000, OwnerState::kAlive},
        OwnerCase{"before_a_reboot", Owner(200, 7000, "here", "b0"), 7000, OwnerState::kGone},
        OwnerCase{"another_host", Owner(200, 7000, "there"), std::nullopt, OwnerState::kElsewhere}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(StartTime, ReadFromStatWhateverTheProgramIsCalled) {
  // Field 22 of /proc/PID/stat; the name in parentheses may hold blanks and parentheses.
  std::string fields;
  for (int f = 4; f <= 21; ++f)
    fields += " " + std::to_string(f);
  EXPECT_EQ(StartTimeFromStat("42 (to (b) ri) S" + fields + " 123456 99"), 123456u);
  EXPECT_EQ(StartTimeFromStat("42 (toburi) Z" + fields + " 123456 99"), std::nullopt);
  EXPECT_EQ(StartTimeFromStat("42 (toburi"), std::nullopt);
}

// A child that waits until it is killed.
pid_t StartSleeper() {
  pid_t pid = ::fork();
  if (pid == 0) {
    ::pause();
    ::_exit(0);
  }
  return pid;
}

ProcessOwner OwnerOf(pid_t pid) {
  ProcessOwner owner = CurrentProcess();
  owner.pid = static_cast<int>(pid);
  owner.start_time = ProbeProcess(static_cast<int>(pid)).value_or(0);
  return owner;
}

TEST(Liveness, OfRealProcesses) {
  const ProcessOwner self = CurrentProcess();
  EXPECT_NE(self.start_time, 0u);
  EXPECT_EQ(CheckOwner(self, self), OwnerState::kThisProcess);

  pid_t child = StartSleeper();
  ProcessOwner owner = OwnerOf(child);
  EXPECT_EQ(CheckOwner(owner, self), OwnerState::kAlive);
  ::kill(child, SIGKILL);
  // Killed but not yet reaped, the child is a zombie: gone already.
  for (int i = 0; i < 1000 && CheckOwner(owner, self) != OwnerState::kGone; ++i)
    ::usleep(1000);
  EXPECT_EQ(CheckOwner(owner, self), OwnerState::kGone);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(CheckOwner(owner, self), OwnerState::kGone);
}

class Lock : public TempDir {
 protected:
  std::string folder() const { return folder_.path() + "/"; }
  std::string Document(const char *name) { return Write(name, "doc"); }
  // Writes the lock of document as another program would.
  void LockAs(const ProcessOwner &owner, const std::string &document) {
    Write(std::filesystem::path(LockPathFor(folder(), document)).filename().string(),
          LockText({owner, RealDocumentPath(document)}));
  }
  const ProcessOwner self_ = CurrentProcess();
};

TEST_F(Lock, HeldByALiveProgramUntilItEnds) {
  const std::string doc = Document("a.tbr");
  EXPECT_EQ(OtherLockHolder(folder(), doc, self_), std::nullopt);
  pid_t child = StartSleeper();
  const ProcessOwner other = OwnerOf(child);
  LockAs(other, doc);
  EXPECT_EQ(OtherLockHolder(folder(), doc, self_), other);
  // The same file by another spelling of its path.
  std::filesystem::create_symlink(doc, Path("link.tbr"));
  EXPECT_EQ(OtherLockHolder(folder(), Path("link.tbr"), self_), other);
  EXPECT_EQ(OtherLockHolder(folder(), folder() + "./a.tbr", self_), other);
  RemoveStaleLocks(folder(), self_);
  EXPECT_TRUE(std::filesystem::exists(LockPathFor(folder(), doc)));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(OtherLockHolder(folder(), doc, self_), std::nullopt);
  // A program that crashed leaves its lock; the next start takes it away.
  RemoveStaleLocks(folder(), self_);
  EXPECT_FALSE(std::filesystem::exists(LockPathFor(folder(), doc)));
}

TEST_F(Lock, TakenReleasedAndNeverRemovedOnceAnotherHasIt) {
  const std::string doc = Document("a.tbr");
  DocumentLock lock;
  ASSERT_TRUE(lock.Take(folder(), doc, self_));
  EXPECT_TRUE(std::filesystem::exists(lock.path()));
  // This program's own lock does not count as another window's.
  EXPECT_EQ(OtherLockHolder(folder(), doc, self_), std::nullopt);
  ProcessOwner stranger = self_;
  stranger.pid = 1;
  EXPECT_EQ(OtherLockHolder(folder(), doc, stranger), self_);
  lock.Release();
  EXPECT_FALSE(std::filesystem::exists(LockPathFor(folder(), doc)));

  ASSERT_TRUE(lock.Take(folder(), doc, self_));
  LockAs(stranger, doc);  // another window opened it anyway
  lock.Release();
  EXPECT_TRUE(std::filesystem::exists(LockPathFor(folder(), doc)));
}

TEST_F(Lock, UnreadableOrOtherDocumentsLocksAreNoHolder) {
  const std::string doc = Document("a.tbr");
  ProcessOwner stranger = self_;
  stranger.pid = 1;
  stranger.start_time = ProbeProcess(1).value_or(0);
  LockAs(stranger, Document("b.tbr"));
  // A lock of the same name for another document (a hash collision) is not this one's.
  std::filesystem::rename(LockPathFor(folder(), Path("b.tbr")), LockPathFor(folder(), doc));
  EXPECT_EQ(OtherLockHolder(folder(), doc, self_), std::nullopt);
  test::WriteBytes(LockPathFor(folder(), doc), "TOBURI lock 1\npid 1\nho");
  EXPECT_EQ(OtherLockHolder(folder(), doc, self_), std::nullopt);
}

TEST_F(Lock, CannotBeWrittenInAFolderThatIsGone) {
  DocumentLock lock;
  EXPECT_FALSE(lock.Take(folder() + "missing/", Document("a.tbr"), self_));
  EXPECT_FALSE(lock.held());
}

}  // namespace
}  // namespace toburi::recovery
