// The recovery writer's thread.
#include "recovery/recovery_writer.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "platform/file_writer.h"

namespace toburi::recovery {
namespace {

// Carries out queued writes and removals of recovery copies on one background thread. Write and
// Remove alter the queue under mutex_ and wake Run, which takes the front job, releases the lock
// while it works on the disk, and reports the outcome. A running write watches cancel_, which is
// atomic because it is read without the lock; running_key_ tells Remove whether that write is its
// concern. wake_ serves both the thread waiting for work and WaitIdle waiting for its end, which
// is why it is always notified with notify_all.
std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Writes bytes through the write layer; 0 or the errno that stopped it.
template <class Fill>
int WriteFile(const std::string &path, Fill &&fill) {
  AtomicFileWriter file;
  // EIO stands in when the writer names no errno, since a 0 returned here would count as success.
  if (!file.Open(path)) return file.error() ? file.error() : EIO;
  if (!fill(file)) {
    const int error = file.error();
    file.Abandon();
    return error;  // 0 when the write was cancelled
  }
  if (!file.Commit()) return file.error() ? file.error() : EIO;
  return 0;
}

// The writer's thread is background work: it yields the processor and the disk to the window's
// thread (whose page faults would otherwise wait behind a large copy's write).
void LowerThisThreadsPriority() {
  // On Linux a thread's id limits setpriority to that thread, so the window's thread keeps its own
  // priority.
  const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
  ::setpriority(PRIO_PROCESS, tid, 10);
  // The class goes above bit 13 and the level below it: (2 << 13) | 7 is 16391, the lowest level
  // of the best-effort class.
  constexpr int kWhoProcess = 1, kClassBestEffort = 2, kClassShift = 13, kLowest = 7;
  ::syscall(SYS_ioprio_set, kWhoProcess, static_cast<int>(tid),
            (kClassBestEffort << kClassShift) | kLowest);
}

}  // namespace

RecoveryWriter::RecoveryWriter(Report report, Started started)
    : report_(std::move(report)), started_(std::move(started)) {
  thread_ = std::thread([this] { Run(); });
}

RecoveryWriter::~RecoveryWriter() {
  {
    // The lock must be released before the join, because Run needs it to leave its wait.
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    cancel_ = true;
    // Copies that wait are not written; removals still run.
    std::erase_if(jobs_, [](const Job &job) { return !job.remove; });
  }
  wake_.notify_all();
  thread_.join();
}

std::int64_t RecoveryWriter::Write(const RecoveryPaths &paths,
                                   std::shared_ptr<const DocumentCopy> copy,
                                   const RecoveryInfo &info) {
  std::int64_t serial = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    serial = next_serial_++;
    // A newer copy takes over the waiting job's place in the queue but has its own serial. If
    // serial 3 waits when 4 is given, only 4 is written and reported.
    auto waiting = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job &job) {
      return !job.remove && job.paths.key == paths.key;
    });
    if (waiting != jobs_.end()) {
      litter_.push_back(std::move(waiting->copy));
      *waiting = Job{false, paths, std::move(copy), info, serial};
    } else {
      jobs_.push_back(Job{false, paths, std::move(copy), info, serial});
    }
  }
  wake_.notify_all();
  return serial;
}

void RecoveryWriter::Remove(const RecoveryPaths &paths) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = jobs_.begin(); it != jobs_.end();) {
      if (!it->remove && it->paths.key == paths.key) {
        litter_.push_back(std::move(it->copy));
        it = jobs_.erase(it);
      } else {
        ++it;
      }
    }
    // The job being written has already left jobs_, so only the flag can reach it. The removal
    // queued next deletes whatever that write still put in place.
    if (running_key_ == paths.key) cancel_ = true;
    jobs_.push_back(Job{true, paths, nullptr, {}, next_serial_++});
  }
  wake_.notify_all();
}

void RecoveryWriter::Drop(std::shared_ptr<const void> thing) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    litter_.push_back(std::move(thing));
  }
  wake_.notify_all();
}

void RecoveryWriter::WaitIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  // busy_ covers the job or litter that has been taken out of its queue but is not finished.
  wake_.wait(lock, [this] { return jobs_.empty() && litter_.empty() && !busy_; });
}

void RecoveryWriter::Run() {
  LowerThisThreadsPriority();
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty() || !litter_.empty(); });
    if (!litter_.empty()) {
      // Moved out under the lock and freed without it, so callers of Write and Remove do not wait
      // for the freeing.
      std::vector<std::shared_ptr<const void>> litter = std::move(litter_);
      litter_.clear();
      busy_ = true;
      lock.unlock();
      litter.clear();
      lock.lock();
      busy_ = false;
      wake_.notify_all();
      continue;
    }
    if (jobs_.empty()) return;  // stopping, nothing left
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    if (!job.remove) {
      running_key_ = job.paths.key;
      // Cleared under the lock, so a cancel meant for an earlier job does not stop this one. Once
      // stopping_ is set the flag must stay, or the destructor would wait for a whole write.
      if (!stopping_) cancel_ = false;
    }
    lock.unlock();
    WriteOutcome outcome = job.remove ? RemoveFiles(job) : WriteCopy(job);
    job.copy.reset();
    report_(std::move(outcome));
    lock.lock();
    running_key_.clear();
    busy_ = false;
    wake_.notify_all();
  }
}

WriteOutcome RecoveryWriter::WriteCopy(const Job &job) {
  WriteOutcome outcome;
  outcome.key = job.paths.key;
  outcome.serial = job.serial;
  outcome.started_ns = NowNs();
  if (started_) started_(job.paths.key, job.serial);
  int error = 0;
  if (!MakeRecoveryFolder(job.paths.folder, &error)) {
    outcome.kind = WriteOutcome::Kind::kFailed;
    outcome.error = error;
    return outcome;
  }
  // The info first: a copy is never without the info that says whose it is.
  const std::string info = InfoText(job.info);
  // An info equal to the last one written for this key is not written again. A failed write
  // empties the entry, so the next copy tries the info once more.
  std::string &written = infos_written_[job.paths.key];
  if (info != written) {
    error = WriteFile(job.paths.info(), [&](AtomicFileWriter &f) { return f.Write(info); });
    written = error == 0 ? info : std::string();
  }
  if (error == 0) {
    error = WriteFile(job.paths.copy(), [&](AtomicFileWriter &f) {
      return job.copy->WriteTo(
          [&](std::string_view part) {
            outcome.bytes += part.size();
            return f.Write(part);
          },
          &cancel_);
    });
  }
  outcome.finished_ns = NowNs();
  if (error != 0) {
    outcome.kind = WriteOutcome::Kind::kFailed;
    outcome.error = error;
  } else if (cancel_) {
    // The flag may also be set after the copy was renamed into place, so kCancelled does not prove
    // that no copy is there.
    outcome.kind = WriteOutcome::Kind::kCancelled;
  }
  return outcome;
}

WriteOutcome RecoveryWriter::RemoveFiles(const Job &job) {
  WriteOutcome outcome;
  outcome.kind = WriteOutcome::Kind::kRemoved;
  outcome.key = job.paths.key;
  outcome.serial = job.serial;
  // The copy first, so that no copy is ever left without its info.
  ::unlink(job.paths.copy().c_str());
  ::unlink(job.paths.info().c_str());
  RemoveStrayTemporaries(job.paths.copy());
  RemoveStrayTemporaries(job.paths.info());
  // Forgotten along with the file, so a later copy under the same key writes its info again.
  infos_written_.erase(job.paths.key);
  return outcome;
}

}  // namespace toburi::recovery
