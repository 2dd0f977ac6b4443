// The recovery writer's thread: copies written whole through the write layer, the previous copy
// kept when a write fails or is cancelled, only the newest waiting copy written.
#include <gtest/gtest.h>

#include <cerrno>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>
#include <thread>

#include "../support/temp_dir.h"
#include "document/document.h"
#include "document/document_file.h"
#include "platform/io_faults.h"
#include "recovery/recovery_writer.h"

namespace toburi::recovery {
namespace {

using test::ReadBytes;

// Holds a document, its copier and the outcomes the writer reports. Each test makes its own
// RecoveryWriter as a local, which is destroyed before these members, because the report function
// reaches them through `this` from the writer's thread.
class Writer : public test::TempDir {
 protected:
  Writer() {
    // Three levels that do not exist yet; the writer has to make them.
    paths_.folder = folder_.path() + "/state/toburi/recovery/";
    paths_.key = "k";
    info_.owner = CurrentProcess();
    info_.document = "/docs/a.tbr";
    doc_.forest().Append(doc_.MainTitleItem(), std::make_unique<Item>("A"));
  }
  // Runs even when an ASSERT leaves a test early, so no fault stays armed for the next test.
  ~Writer() override { io_faults::Reset(); }

  // The copy of the document now, taken as the window takes it.
  std::shared_ptr<const DocumentCopy> Copy() { return copier_.Take(); }
  void Retitle(const char *title) { doc_.forest().SetTitle(doc_.MainTitleItem(), title); }

  std::vector<WriteOutcome> Outcomes() {
    std::lock_guard<std::mutex> lock(mutex_);
    return outcomes_;
  }
  RecoveryWriter::Report Recorder() {
    // Called on the writer's thread while the test may be reading, hence the mutex here and in
    // Outcomes(), which hands out a copy.
    return [this](WriteOutcome o) {
      std::lock_guard<std::mutex> lock(mutex_);
      outcomes_.push_back(std::move(o));
    };
  }

  Document doc_;
  // Must stay below doc_: members are initialised in the order they are declared, and this one
  // needs the document's forest.
  ForestCopier copier_{doc_.forest()};
  RecoveryPaths paths_;
  RecoveryInfo info_;
  std::mutex mutex_;
  std::vector<WriteOutcome> outcomes_;
};

TEST_F(Writer, WritesTheCopyAndItsInfoAndRemovesThem) {
  RecoveryWriter writer(Recorder());
  writer.Write(paths_, Copy(), info_);
  // Write only hands the copy over. The files and outcomes may be looked at only once the thread
  // is idle.
  writer.WaitIdle();
  EXPECT_EQ(ReadBytes(paths_.copy()), DocumentBytes(doc_));
  std::optional<RecoveryInfo> info = ParseInfo(ReadBytes(paths_.info()));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->document, "/docs/a.tbr");
  ASSERT_EQ(Outcomes().size(), 1u);
  EXPECT_EQ(Outcomes()[0].kind, WriteOutcome::Kind::kWritten);
  EXPECT_EQ(Outcomes()[0].bytes, DocumentBytes(doc_).size());

  // A write killed earlier left a temporary beside the copy; the removal takes it too.
  test::WriteBytes(paths_.folder + ".k.tbr.a1B2c3", "half");
  writer.Remove(paths_);
  writer.WaitIdle();
  // The folder itself stays: is_empty would throw if it were gone.
  EXPECT_TRUE(std::filesystem::is_empty(paths_.folder));
}

TEST_F(Writer, AFailedWriteLeavesThePreviousCopy) {
  RecoveryWriter writer(Recorder());
  writer.Write(paths_, Copy(), info_);
  writer.WaitIdle();
  const std::string previous = ReadBytes(paths_.copy());

  Retitle("changed");
  {
    // The disk fills up during the copy's write (the info, unchanged, is not written again).
    io_faults::ScopedFault full(io_faults::Call::kWrite, 1, ENOSPC);
    writer.Write(paths_, Copy(), info_);
    // The wait has to be inside the block, or the fault could be lifted before the thread gets to
    // its write.
    writer.WaitIdle();
  }
  ASSERT_EQ(Outcomes().size(), 2u);
  EXPECT_EQ(Outcomes()[1].kind, WriteOutcome::Kind::kFailed);
  EXPECT_EQ(Outcomes()[1].error, ENOSPC);
  EXPECT_EQ(ReadBytes(paths_.copy()), previous);
  // Just the copy and its info, so the failed write left no temporary behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(paths_.folder), {}), 2);

  writer.Write(paths_, Copy(), info_);
  writer.WaitIdle();
  EXPECT_EQ(ReadBytes(paths_.copy()), DocumentBytes(doc_));
}

TEST_F(Writer, LetsGoOfCopiesOnItsOwnThread) {
  std::thread::id released;
  auto watched = [&released] {
    // The deleter notes the thread on which the last reference goes. The test keeps no reference
    // of its own, so that is wherever the writer lets go.
    return std::shared_ptr<const DocumentCopy>(new DocumentCopy,
                                               [&released](const DocumentCopy *c) {
                                                 released = std::this_thread::get_id();
                                                 delete c;
                                               });
  };
  RecoveryWriter writer(Recorder());
  writer.Drop(watched());
  writer.WaitIdle();
  // A default id belongs to no thread, so this shows that the deleter ran at all, and the next
  // line that it ran elsewhere.
  EXPECT_NE(released, std::thread::id());
  EXPECT_NE(released, std::this_thread::get_id());
  // Cleared so that the second half cannot pass on the result of the first.
  released = {};
  writer.Write(paths_, watched(), info_);  // written, then let go of there
  writer.WaitIdle();
  EXPECT_NE(released, std::thread::id());
  EXPECT_NE(released, std::this_thread::get_id());
}

TEST_F(Writer, ReportsAFolderThatCannotBeMade) {
  test::WriteBytes(folder_.path() + "/state", "a file where the folder should be");
  RecoveryWriter writer(Recorder());
  writer.Write(paths_, Copy(), info_);
  writer.WaitIdle();
  ASSERT_EQ(Outcomes().size(), 1u);
  EXPECT_EQ(Outcomes()[0].kind, WriteOutcome::Kind::kFailed);
  EXPECT_NE(Outcomes()[0].error, 0);
}

// A writer whose thread waits at the start of each copy's write until let go.
class HeldWriter : public Writer {
 protected:
  RecoveryWriter::Started Hold() {
    return [this](const std::string &, std::int64_t) {
      {
        // The lock is given up before the wait below. If it were kept, WaitForStarts could never
        // take it again and the test would hang.
        std::lock_guard<std::mutex> lock(start_mutex_);
        ++starts_;
      }
      started_.notify_all();
      // The future is shared and stays ready after LetGo, so later writes pass straight through.
      go_.wait();
    };
  }
  // Waits until the thread has begun n writes.
  void WaitForStarts(int n) {
    std::unique_lock<std::mutex> lock(start_mutex_);
    // Counting the starts lets this return at once when the write began before the wait did.
    started_.wait(lock, [&] { return starts_ >= n; });
  }
  // May be called once in a test, as a promise throws when it is set a second time.
  void LetGo() { go_promise_.set_value(); }

  std::mutex start_mutex_;
  std::condition_variable started_;
  int starts_ = 0;
  std::promise<void> go_promise_;
  std::shared_future<void> go_ = go_promise_.get_future().share();
};

TEST_F(HeldWriter, OnlyTheNewestWaitingCopyIsWritten) {
  RecoveryWriter writer(Recorder(), Hold());
  const std::int64_t first = writer.Write(paths_, Copy(), info_);
  // The first write must be under way before more are queued; while still waiting it could itself
  // be replaced. The second is then replaced by the third and reports no outcome, which leaves
  // two.
  WaitForStarts(1);
  Retitle("second");
  writer.Write(paths_, Copy(), info_);
  Retitle("third");
  const std::int64_t third = writer.Write(paths_, Copy(), info_);
  LetGo();
  writer.WaitIdle();
  std::vector<WriteOutcome> done = Outcomes();
  ASSERT_EQ(done.size(), 2u);
  EXPECT_EQ(done[0].serial, first);
  EXPECT_EQ(done[1].serial, third);
  EXPECT_EQ(ReadBytes(paths_.copy()), DocumentBytes(doc_));
}

TEST_F(HeldWriter, ARemovalCancelsTheWriteUnderWay) {
  RecoveryWriter writer(Recorder(), Hold());
  writer.Write(paths_, Copy(), info_);
  WaitForStarts(1);
  writer.Remove(paths_);
  LetGo();
  writer.WaitIdle();
  std::vector<WriteOutcome> done = Outcomes();
  // The cancelled write reports first and the removal after it, so nothing of the write can appear
  // once the files are gone.
  ASSERT_EQ(done.size(), 2u);
  EXPECT_EQ(done[0].kind, WriteOutcome::Kind::kCancelled);
  EXPECT_EQ(done[1].kind, WriteOutcome::Kind::kRemoved);
  EXPECT_FALSE(std::filesystem::exists(paths_.copy()));
  EXPECT_FALSE(std::filesystem::exists(paths_.info()));
  EXPECT_TRUE(std::filesystem::is_empty(paths_.folder));
}

TEST_F(HeldWriter, EndingDropsWaitingCopiesButRunsRemovals) {
  {
    RecoveryWriter writer(Recorder(), Hold());
    writer.Write(paths_, Copy(), info_);
    WaitForStarts(1);
    RecoveryPaths other = paths_;
    other.key = "other";
    writer.Write(other, Copy(), info_);
    writer.Remove(paths_);
    // Has to come before the writer is destroyed at the end of the block, since its thread is
    // still held in the first write and could not end.
    LetGo();
  }
  std::vector<WriteOutcome> done = Outcomes();
  // The copy under the key "other" was still waiting, so it is dropped without an outcome and
  // leaves no file.
  ASSERT_EQ(done.size(), 2u);
  EXPECT_EQ(done[0].kind, WriteOutcome::Kind::kCancelled);
  EXPECT_EQ(done[1].kind, WriteOutcome::Kind::kRemoved);
  EXPECT_TRUE(std::filesystem::is_empty(paths_.folder));
}

}  // namespace
}  // namespace toburi::recovery
