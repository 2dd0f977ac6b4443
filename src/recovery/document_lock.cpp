// Document lock files.
#include "recovery/document_lock.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/file_writer.h"
#include "platform/path_rules.h"
#include "recovery/record_text.h"

namespace toburi::recovery {
namespace {

// Keeps a small text file for each locked document, named by a hash of the document's real path
// and holding its owner and that path. Take writes the file and Release removes it, while
// OtherLockHolder reads it to find another program that has the document and RemoveStaleLocks
// clears what ended programs left. Take replaces whatever lock it finds, so OtherLockHolder has to
// be asked before it. The path inside the file tells apart two documents whose hashes are equal.
constexpr char kLockHeading[] = "TOBURI lock 1";

std::string Hash(std::string_view text) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (char c : text) {
    // Without the cast a byte above 0x7F could be sign-extended and flip the upper bits too,
    // giving another file name for the same path.
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

std::optional<LockRecord> ReadLock(const std::string &path) {
  return ParseLock(ReadSmallFile(path));
}

}  // namespace

std::string RealDocumentPath(const std::string &path) {
  // Given a null buffer, realpath allocates the result itself, hence the free below.
  char *real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string out = real;
  std::free(real);
  return out;
}

std::string LockPathFor(const std::string &folder, const std::string &document_path) {
  // No separator is put in, so folder must end with a slash; RemoveStaleLocks joins its paths the
  // same way.
  return folder + Hash(RealDocumentPath(document_path)) + ".lock";
}

std::string LockText(const LockRecord &record) {
  RecordText text{kLockHeading};
  text.SetOwner(record.owner);
  text.Set("document", record.document);
  return text.Text();
}

std::optional<LockRecord> ParseLock(std::string_view text) {
  std::optional<RecordText> record = RecordText::Parse(text, kLockHeading);
  if (!record) return std::nullopt;
  std::optional<ProcessOwner> owner = record->Owner();
  std::optional<std::string> document = record->Get("document");
  if (!owner || !document) return std::nullopt;
  return LockRecord{*owner, *document};
}

std::optional<ProcessOwner> OtherLockHolder(const std::string &folder,
                                            const std::string &document_path,
                                            const ProcessOwner &self, const ProcessProbe &probe) {
  std::optional<LockRecord> lock = ReadLock(LockPathFor(folder, document_path));
  if (!lock || lock->document != RealDocumentPath(document_path)) return std::nullopt;
  // An owner on another host cannot be probed from here, so its lock counts as held.
  switch (CheckOwner(lock->owner, self, probe)) {
    case OwnerState::kAlive:
    case OwnerState::kElsewhere:
      return lock->owner;
    case OwnerState::kThisProcess:
    case OwnerState::kGone:
      break;
  }
  return std::nullopt;
}

void RemoveStaleLocks(const std::string &folder, const ProcessOwner &self,
                      const ProcessProbe &probe) {
  // Paths are gathered first and unlinked after the walk, so the folder does not change while it
  // is being read.
  std::vector<std::string> stale;
  path::ForEachEntry(folder, [&](std::string_view name) {
    if (name.size() <= 5 || name.front() == '.' || name.substr(name.size() - 5) != ".lock") return;
    const std::string path = folder + std::string(name);
    std::optional<LockRecord> lock = ReadLock(path);
    // Locks that cannot be parsed and locks of other hosts stay, since nothing shows that their
    // owners are gone.
    if (lock && CheckOwner(lock->owner, self, probe) == OwnerState::kGone) stale.push_back(path);
  });
  for (const std::string &path : stale)
    ::unlink(path.c_str());
}

bool DocumentLock::Take(const std::string &folder, const std::string &document_path,
                        const ProcessOwner &self) {
  // Released before the new lock is written, so one object never holds two; if the write then
  // fails, path_ is already empty.
  Release();
  LockRecord record{self, RealDocumentPath(document_path)};
  const std::string path = LockPathFor(folder, document_path);
  AtomicFileWriter file;
  ReplaceOptions options;
  options.sync = false;  // a lock lost to a power cut is a lock of a program that is gone
  if (!file.Open(path, options) || !file.Write(LockText(record)) || !file.Commit()) {
    errno = file.error();
    return false;
  }
  // Set only after Commit succeeded, so that held() does not report a lock that was never written.
  path_ = path;
  record_ = std::move(record);
  return true;
}

void DocumentLock::Release() {
  if (path_.empty()) return;
  std::optional<LockRecord> now = ReadLock(path_);
  // Another program may have put its own lock in this file through Take since; that one must stay.
  if (now && now->owner == record_.owner && now->document == record_.document)
    ::unlink(path_.c_str());
  path_.clear();
}

}  // namespace toburi::recovery
