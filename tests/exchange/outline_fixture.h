// Test documents and texts written in UTF-8, and the toburi-cli binary run as a child process.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/document.h"
#include "document/document_file.h"
#include "document/forest_dump.h"
#include "platform/cp932_codec.h"

namespace toburi::test {

inline std::string Sjis(std::string_view utf8) {
  return cp932::EncodeFromUtf8(utf8);
}

// CP932 text of the lines, each followed by CR LF.
inline std::string CrLfText(std::initializer_list<std::string_view> utf8_lines) {
  std::string out;
  for (std::string_view line : utf8_lines) {
    out += Sjis(line);
    out += "\r\n";
  }
  return out;
}

// One item of the main document: its level (0 for the main title) and its text in UTF-8.
struct Row {
  int level;
  std::string title;
  std::vector<std::string> body;
};

// Replaces the main document of doc by rows, given in absolute-index order (the first row is
// the main title); the special folders stay.
inline void BuildMainDocument(Document &doc, const std::vector<Row> &rows) {
  Forest &forest = doc.forest();
  doc.Clear();
  std::vector<Item *> open;
  for (const Row &row : rows) {
    std::vector<std::string> lines;
    for (const auto &line : row.body)
      lines.push_back(Sjis(line));
    Item *item;
    if (row.level == 0) {
      item = doc.MainTitleItem();
      forest.SetTitle(item, Sjis(row.title));
      item->body() = Body(lines);
    } else {
      item = forest.Append(open[static_cast<std::size_t>(row.level - 1)],
                           std::make_unique<Item>(Sjis(row.title), Body(lines)));
    }
    open.resize(static_cast<std::size_t>(row.level));
    open.push_back(item);
  }
}

// The plan of the worked examples: 企画書 > 背景 > 現状, 企画書 > 目標.
inline std::vector<Row> PlanRows() {
  return {{0, "企画書", {"概要です。"}},
          {1, "背景", {"市場が伸びている。"}},
          {2, "現状", {}},
          {1, "目標", {"売上を二倍にする。"}}};
}

inline std::string Dump(const Document &doc) {
  return DumpForest(doc.forest());
}

// A fresh folder for one test's files.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "toburi-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }
  const std::string &path() const { return path_; }

 private:
  std::string path_;
};

inline std::string ReadBytes(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteBytes(const std::string &path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void SaveDocument(Document &doc, const std::string &path) {
  doc.file_name = path;
  ASSERT_TRUE(WriteDocument(doc).ok());
}

struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs toburi-cli with args (no shell), capturing its output.
inline CliRun RunCli(const std::vector<std::string> &args, const TempDir &dir) {
  std::string out_path = dir / ".cli-stdout", err_path = dir / ".cli-stderr";
  pid_t pid = ::fork();
  if (pid == 0) {
    int out = ::open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(out, 1);
    ::dup2(err, 2);
    std::vector<char *> argv{const_cast<char *>(TOBURI_CLI_PATH)};
    for (const auto &a : args)
      argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(TOBURI_CLI_PATH, argv.data());
    ::_exit(127);
  }
  CliRun run;
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadBytes(out_path);
  run.err = ReadBytes(err_path);
  return run;
}

}  // namespace toburi::test
