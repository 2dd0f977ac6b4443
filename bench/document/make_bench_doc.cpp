// Writes a benchmark document of Japanese titles and bodies:
//   make-bench-doc ITEMS BODY_BYTES OUT
// ITEMS items in all (the four roots included), bodies of about BODY_BYTES bytes each, an
// outline up to five levels deep. The same arguments always give the same file.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "document/document_file.h"
#include "platform/cp932_codec.h"

using namespace toburi;

namespace {

const char *const kPhrases[] = {
    "吾輩は猫である。",
    "名前はまだ無い。",
    "どこで生れたかとんと見当がつかぬ。",
    "何でも薄暗いじめじめした所でニャーニャー泣いていた事だけは記憶している。",
    "春はあけぼの、",
    "やうやう白くなりゆく山ぎは、",
    "少しあかりて、",
    "紫だちたる雲の細くたなびきたる。",
    "国境の長いトンネルを抜けると雪国であった。",
    "夜の底が白くなった。",
    "信号所に汽車が止まった。",
    "ABC 123 テスト、",
    "（括弧）「かぎ」『二重』",
    "全角スペース　と半角ｶﾀｶﾅ",
    "句読点。読点、",
};
const char *const kTitleWords[] = {"企画", "背景", "目標",   "現状", "課題", "計画",   "予算",
                                   "日程", "報告", "議事録", "メモ", "資料", "第一章", "概要"};

std::vector<std::string> Encoded(const char *const *words, std::size_t n) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < n; ++i)
    out.push_back(cp932::EncodeFromUtf8(words[i]));
  return out;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: make-bench-doc ITEMS BODY_BYTES OUT\n");
    return 2;
  }
  long items = std::atol(argv[1]);
  long body_bytes = std::atol(argv[2]);
  auto phrases = Encoded(kPhrases, std::size(kPhrases));
  auto words = Encoded(kTitleWords, std::size(kTitleWords));
  std::mt19937 rng(12345);

  Document doc;
  Forest &forest = doc.forest();
  std::vector<Item *> path{doc.MainTitleItem()};  // path[L]: the open item at level L
  for (long n = 4; n < items; ++n) {
    // Go deeper, stay or climb back, keeping the outline between levels 1 and 5.
    int level = static_cast<int>(path.size());
    int r = static_cast<int>(rng() % 10);
    if (r < 3 && level < 6)
      ++level;
    else if (r < 6 && level > 2)
      level -= 1 + static_cast<int>(rng() % (level - 1));
    if (level > static_cast<int>(path.size())) level = static_cast<int>(path.size());
    if (level < 1) level = 1;
    path.resize(static_cast<std::size_t>(level));
    std::string title = words[rng() % words.size()] + std::to_string(n);
    std::vector<std::string> lines;
    std::string line;
    long size = 0;
    while (size < body_bytes) {
      const std::string &p = phrases[rng() % phrases.size()];
      line += p;
      size += static_cast<long>(p.size());
      if (line.size() > 70 || rng() % 4 == 0) {
        size += 2;
        lines.push_back(std::move(line));
        line.clear();
      }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    Item *item = forest.Append(path.back(), std::make_unique<Item>(title, Body(lines)));
    path.push_back(item);
  }
  doc.file_name = argv[3];
  FileOutcome outcome = WriteDocument(doc);
  if (!outcome.ok()) {
    std::fprintf(stderr, "%s\n", outcome.message.c_str());
    return 1;
  }
  return 0;
}
