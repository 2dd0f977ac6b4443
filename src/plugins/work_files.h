// The work files of "自動" runs. The work path may hold a file of the user's own (the text a
// document was imported from has the document's name with ".txt"), so a run replaces without a
// question only what this program wrote there and nothing changed since: the settings file
// remembers each work file written, with its size and modification time at the end of the
// write.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "settings/settings_file.h"

namespace toburi::plugins {

// Asked, with Yes and No, before "自動" replaces a file that is not one of its work files.
inline constexpr char kNotAWorkFileQuestion[] = "%s は作業ファイルではありません。上書きしますか？";

// What stands at a work path before "自動" writes there.
enum class WorkPathState {
  kFree,     // nothing: the file is made
  kOwn,      // the work file an earlier run wrote, unchanged since: replaced silently
  kForeign,  // any other file: replaced only when the user says so
  kLink,     // a symbolic link: never written through without a question, so refused
  kNotFile,  // a folder, FIFO, device ...: refused
};

struct WorkFileRecord {
  std::string path;  // absolute
  std::int64_t size = 0;
  std::int64_t modified_ns = 0;
};

// The work path as remembered: absolute against the current folder, in which a never saved
// document's "NonTitled.txt" lies (the folder changes with the file dialogs).
std::string AbsoluteWorkPath(const std::string &work_path);

std::vector<WorkFileRecord> ReadWorkFiles(const settings::SettingsFile &file);

WorkPathState InspectWorkPath(const settings::SettingsFile &file, const std::string &work_path);

// The refusal of a link or of what is not a file (kLink, kNotFile), naming the path.
std::string WorkPathRefusal(WorkPathState state, const std::string &work_path);

// Remembers the file now at work_path as a work file of this program, newest first; the
// oldest records go beyond the list's length. False when the settings file refused the write.
bool RememberWorkFile(settings::SettingsFile &file, const std::string &work_path);

}  // namespace toburi::plugins
