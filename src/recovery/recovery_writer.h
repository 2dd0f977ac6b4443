// Writes the recovery copies on a thread of its own, so that no keystroke waits for the disk.
//
// Jobs run one at a time in the order given, except that a copy still waiting is replaced by a
// newer one, and a removal drops the copies of its key that wait or are being written. The
// copies are let go on the writer's thread too: letting go of a large one takes a while. Every
// file goes through the write layer: written under a temporary name, checked, flushed to the
// disk and renamed, so a crash or a full disk during a write leaves the previous copy.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "recovery/forest_copy.h"
#include "recovery/recovery_files.h"

namespace toburi::recovery {

struct WriteOutcome {
  enum class Kind { kWritten, kFailed, kRemoved, kCancelled };
  Kind kind = Kind::kWritten;
  int error = 0;  // errno of a failed write
  std::string key;
  std::int64_t serial = 0;      // the job's, as Write returned it
  std::int64_t started_ns = 0;  // steady clock
  std::int64_t finished_ns = 0;
  std::size_t bytes = 0;  // written
};

class RecoveryWriter {
 public:
  // Called on the writer's thread after each job; it must not call back into the writer.
  using Report = std::function<void(WriteOutcome)>;
  // Called on the writer's thread as a copy's write begins (tests and figures).
  using Started = std::function<void(const std::string &key, std::int64_t serial)>;

  explicit RecoveryWriter(Report report, Started started = {});
  // Cancels the write under way, runs the removals still waiting and ends the thread.
  ~RecoveryWriter();
  RecoveryWriter(const RecoveryWriter &) = delete;
  RecoveryWriter &operator=(const RecoveryWriter &) = delete;

  // Writes the copy and its info under paths; returns the job's serial.
  std::int64_t Write(const RecoveryPaths &paths, std::shared_ptr<const DocumentCopy> copy,
                     const RecoveryInfo &info);
  // Removes the copy and info of paths.key (and temporaries left by writes killed before).
  void Remove(const RecoveryPaths &paths);
  // Lets go of thing on the writer's thread (pieces of a copy no longer wanted).
  void Drop(std::shared_ptr<const void> thing);
  // Waits until every job given so far has run.
  void WaitIdle();

 private:
  struct Job {
    bool remove = false;
    RecoveryPaths paths;
    std::shared_ptr<const DocumentCopy> copy;
    RecoveryInfo info;
    std::int64_t serial = 0;
  };

  void Run();
  WriteOutcome WriteCopy(const Job &job);
  WriteOutcome RemoveFiles(const Job &job);

  Report report_;
  Started started_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::vector<std::shared_ptr<const void>> litter_;  // to let go of on the writer's thread
  bool busy_ = false;
  bool stopping_ = false;
  std::string running_key_;  // the key of the copy being written
  std::atomic<bool> cancel_{false};
  std::int64_t next_serial_ = 1;
  std::map<std::string, std::string> infos_written_;  // by key; the writer's thread only
  std::thread thread_;
};

}  // namespace toburi::recovery
