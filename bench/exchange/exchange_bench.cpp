// What the export, import and find cores cost on their own, with the document already in
// memory: the hierarchical export, the import of that export, and the find scan.
//   TOBURI_BENCH_DOC=path picks the document (default bench/data/doc100k.tbr).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "document/document_file.h"
#include "exchange/text_export.h"
#include "exchange/text_import.h"
#include "platform/cp932_codec.h"
#include "search/find_scan.h"

using namespace toburi;

namespace {

const Document &BenchDocument() {
  static Document *doc = [] {
    auto *d = new Document;
    const char *path = std::getenv("TOBURI_BENCH_DOC");
    std::string file = path ? path : TOBURI_SOURCE_DIR "/bench/data/doc100k.tbr";
    if (!LoadDocument(*d, file).ok()) std::fprintf(stderr, "cannot load %s\n", file.c_str());
    return d;
  }();
  return *doc;
}

const TextExportOptions kHierarchical{TextExportMode::HierarchicalMode, true, false, 72, true};

// Through the export's file output, into /dev/null: everything but the disk.
void BM_HierarchicalExport(benchmark::State &state) {
  const Document &doc = BenchDocument();
  const std::size_t bytes = ExportTextBytes(doc, kHierarchical).size();
  for (auto _ : state)
    ExportText(doc, kHierarchical, "/dev/null");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_HierarchicalExport)->Unit(benchmark::kMillisecond);

void BM_ImportOfTheExport(benchmark::State &state) {
  const std::string text = ExportTextBytes(BenchDocument(), kHierarchical);
  for (auto _ : state) {
    state.PauseTiming();
    auto *doc = new Document;
    doc->Clear();
    state.ResumeTiming();
    ImportTextBytes(*doc, text, doc->MainTitleItem(), false);
    state.PauseTiming();
    delete doc;
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ImportOfTheExport)->Unit(benchmark::kMillisecond);

std::size_t BodyBytes(const Document &doc) {
  std::size_t n = 0;
  for (const Item *item : doc.forest().Order())
    n += item->body().Text().size();
  return n;
}

// Arg 0: a two-character Japanese word (no letter to fold); 1: an ASCII word (bodies folded).
void BM_SearchItems(benchmark::State &state) {
  const Document &doc = BenchDocument();
  const std::string text = cp932::EncodeFromUtf8(state.range(0) == 0 ? "雪国" : "abc");
  std::vector<TFindRecord> results;
  for (auto _ : state)
    SearchItems(doc, text, /*match_case=*/false, results);
  state.counters["hits"] = static_cast<double>(results.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * BodyBytes(doc)));
}
BENCHMARK(BM_SearchItems)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One letter in a body of 2 MB of that letter: 2 million overlapping hits.
void BM_ScanEveryByteAHit(benchmark::State &state) {
  const std::string body(2'000'000, 'a');
  std::size_t hits = 0;
  for (auto _ : state) {
    hits = 0;
    FindScanner scanner("a", false);
    scanner.Scan(body, [&](std::size_t, std::string_view detail) { hits += !detail.empty(); });
  }
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_ScanEveryByteAHit)->Unit(benchmark::kMillisecond);

}  // namespace
