// Work files remembered in the settings file, one "size,modified,path" value each.
#include "plugins/work_files.h"

#include <sys/stat.h>

#include <charconv>
#include <filesystem>
#include <optional>

#include "platform/file_writer.h"
#include "platform/io_error.h"
#include "settings/settings_access.h"

namespace toburi::plugins {
namespace {

using settings::Key;

// Reads the two numbers up to their commas and takes all the rest as the path, so a comma in a
// file name survives: "120,5,/tmp/a,b.txt" gives size 120, time 5 and path "/tmp/a,b.txt".
std::optional<WorkFileRecord> ParseRecord(std::string_view text) {
  WorkFileRecord record;
  // The order here must match the one RecordText writes.
  for (std::int64_t *field : {&record.size, &record.modified_ns}) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *field);
    // A number too large for 64 bits sets ec; end is compared with the text's end before it is
    // read.
    if (ec != std::errc() || end == text.data() + text.size() || *end != ',') return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
  }
  if (text.empty() || text.front() != '/') return std::nullopt;
  record.path = text;
  return record;
}

std::string RecordText(const WorkFileRecord &record) {
  return std::to_string(record.size) + "," + std::to_string(record.modified_ns) + "," + record.path;
}

// Whole nanoseconds, so a change within the same second can still show: 2 s and 5 ns give
// 2000000005.
std::int64_t ModifiedNs(const struct stat &st) {
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

}  // namespace

// Works on the text alone, without resolving links: "/a/./b/../c.txt" becomes "/a/c.txt". A
// relative path is taken against the current folder of the moment.
std::string AbsoluteWorkPath(const std::string &work_path) {
  std::error_code ignored;
  return std::filesystem::absolute(work_path, ignored).lexically_normal().string();
}

// Malformed entries are skipped, so the next RememberWorkFile drops them from the list too.
std::vector<WorkFileRecord> ReadWorkFiles(const settings::SettingsFile &file) {
  std::vector<WorkFileRecord> records;
  for (const std::string &text : settings::ReadListEntries(file, Key::kWorkFile))
    if (std::optional<WorkFileRecord> record = ParseRecord(text)) records.push_back(*record);
  return records;
}

WorkPathState InspectWorkPath(const settings::SettingsFile &file, const std::string &work_path) {
  struct stat st;
  // lstat looks at a link itself; stat would follow it and kLink could never be returned.
  if (::lstat(work_path.c_str(), &st) != 0) return WorkPathState::kFree;
  if (S_ISLNK(st.st_mode)) return WorkPathState::kLink;
  if (!S_ISREG(st.st_mode)) return WorkPathState::kNotFile;
  const std::string path = AbsoluteWorkPath(work_path);
  // Size and time must both match the record: a work file edited since then is kForeign.
  for (const WorkFileRecord &record : ReadWorkFiles(file))
    if (record.path == path)
      return record.size == st.st_size && record.modified_ns == ModifiedNs(st)
                 ? WorkPathState::kOwn
                 : WorkPathState::kForeign;
  return WorkPathState::kForeign;
}

// Meant for kLink and kNotFile; any state but kLink gets the second reason.
std::string WorkPathRefusal(WorkPathState state, const std::string &work_path) {
  const char *reason = state == WorkPathState::kLink
                           ? "シンボリックリンクには作業ファイルを書き込みません"
                           : "通常のファイルではありません";
  return WriteFailureMessage(AbsoluteWorkPath(work_path), WriteStage::kCreate, reason);
}

// Call it once the file is completely written, since size and time are taken from the disk here.
bool RememberWorkFile(settings::SettingsFile &file, const std::string &work_path) {
  struct stat st;
  if (::stat(work_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const WorkFileRecord written{AbsoluteWorkPath(work_path), st.st_size, ModifiedNs(st)};
  // A line break cannot be held by a settings value: such a file is asked about next time.
  if (written.path.find_first_of("\r\n") != std::string::npos) return false;
  // The new record goes first and replaces an older one of the same path.
  std::vector<std::string> entries{RecordText(written)};
  for (const WorkFileRecord &record : ReadWorkFiles(file))
    if (record.path != written.path) entries.push_back(RecordText(record));
  return settings::WriteListEntries(file, Key::kWorkFile, entries);
}

}  // namespace toburi::plugins
