// Fixtures for document tests: temporary folders, document files built byte by byte, and
// forests built from a compact outline.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "document/document.h"
#include "document/forest_dump.h"
#include "platform/cp932_codec.h"
#include "platform/file_reader.h"

namespace toburi::test {

// CP932 bytes of a UTF-8 literal.
inline std::string Sj(const char *utf8) {
  return cp932::EncodeFromUtf8(utf8);
}

inline std::string Int32(std::int32_t v) {
  std::string out;
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i)));
  return out;
}

inline std::string Int64(std::int64_t v) {
  std::string out;
  for (int i = 0; i < 8; ++i)
    out.push_back(static_cast<char>(static_cast<std::uint64_t>(v) >> (8 * i)));
  return out;
}

// A document file: version, tree text, then one block per body.
inline std::string FileBytes(const std::string &tree, const std::vector<std::string> &bodies,
                             std::int64_t version = 10000) {
  std::string out = Int64(version) + Int32(static_cast<std::int32_t>(tree.size())) + tree;
  for (const auto &body : bodies)
    out += Int32(static_cast<std::int32_t>(body.size())) + body;
  return out;
}

// The start-up special folders' tree lines and bodies, to complete a test file.
inline std::string FolderLines() {
  return Sj("作業フォルダ\r\nゴミ箱\r\nクリップ\r\n");
}
inline std::vector<std::string> FolderBodies() {
  return {Sj("作業フォルダ（ここに文書は書けません）\r\n"),
          Sj("ゴミ箱（ここに文書は書けません）\r\n"),
          Sj("クリップボード保管フォルダ（ここに文書は書けません）\r\n")};
}

// Adds children under parent from lines "title" indented by two blanks per level below it.
inline void AddOutline(Forest &forest, Item *parent, const std::vector<std::string> &lines) {
  std::vector<Item *> open{parent};
  for (const std::string &line : lines) {
    std::size_t indent = line.find_first_not_of(' ') / 2;
    open.resize(indent + 1);
    open.push_back(forest.Append(open.back(), std::make_unique<Item>(line.substr(indent * 2))));
  }
}

// Titles in absolute-index order, with two blanks of indent per level: compact to compare.
inline std::string Outline(const Forest &forest) {
  std::string out;
  for (Item *item : forest.Order()) {
    out += std::string(static_cast<std::size_t>(item->Level()) * 2, ' ');
    out += cp932::DecodeToUtf8(item->title());
    out += '\n';
  }
  return out;
}

}  // namespace toburi::test
