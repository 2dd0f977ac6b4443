// Test documents and texts written in UTF-8.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "../support/cli_runner.h"
#include "../support/temp_dir.h"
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

inline void SaveDocument(Document &doc, const std::string &path) {
  doc.file_name = path;
  ASSERT_TRUE(WriteDocument(doc).ok());
}

}  // namespace toburi::test
