// The recovery copy's own figures on a benchmark document, without a window:
//   recovery-copy-bench DOC
// the time to take the first copy (every piece built), a copy after one title change, a copy
// with a 1 MB body not yet stored, the memory each holds of its own, and the write of the
// copy on the writer's thread (to a scratch folder, flushed to the disk).
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>

#include "document/document_file.h"
#include "recovery/forest_copy.h"
#include "recovery/recovery_writer.h"

using namespace toburi;
using namespace toburi::recovery;

namespace {

double MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

double PeakMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) * 1024 / 1e6;
}

std::size_t OwnBytes(const DocumentCopy &copy) {
  std::size_t bytes = sizeof copy + copy.pieces.capacity() * sizeof copy.pieces[0];
  for (const auto &piece : copy.pieces)
    bytes += piece->OwnBytes();
  return bytes;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: recovery-copy-bench DOC\n");
    return 2;
  }
  Document doc;
  if (!LoadDocument(doc, argv[1]).ok()) return 1;
  const double loaded_mb = PeakMb();
  std::printf("items: %d, peak memory after the load %.0f MB\n", doc.forest().ItemCount(),
              loaded_mb);
  ForestCopier copier(doc.forest());

  auto start = std::chrono::steady_clock::now();
  std::shared_ptr<const DocumentCopy> first = copier.Take();
  std::printf("first copy (every piece): %.2f ms, holds %.1f MB of its own\n", MsSince(start),
              OwnBytes(*first) / 1e6);

  Item *item = doc.forest().ItemAt(doc.forest().ItemCount() / 2);
  doc.forest().SetTitle(item, item->title() + "x");
  start = std::chrono::steady_clock::now();
  std::shared_ptr<const DocumentCopy> second = copier.Take();
  std::printf("copy after a title change: %.3f ms, %zu piece, %.3f MB new\n", MsSince(start),
              copier.last_take().pieces_built, copier.last_take().new_bytes / 1e6);

  PendingText pending;
  pending.item = item;
  pending.body = Body(std::vector<std::string>(14000, std::string(72, 'a')));
  start = std::chrono::steady_clock::now();
  std::shared_ptr<const DocumentCopy> third = copier.Take(&pending);
  std::printf("copy with a 1 MB body not stored: %.3f ms, %.3f MB new\n", MsSince(start),
              copier.last_take().new_bytes / 1e6);

  std::string folder = std::filesystem::temp_directory_path() / "recovery-copy-bench-XXXXXX";
  folder = ::mkdtemp(folder.data());
  folder += "/";
  std::promise<WriteOutcome> done;
  {
    RecoveryWriter writer([&](WriteOutcome o) { done.set_value(o); });
    RecoveryInfo info;
    info.owner = CurrentProcess();
    info.document = argv[1];
    writer.Write({folder, "bench"}, third, info);
    WriteOutcome o = done.get_future().get();
    std::printf("write on the writer's thread: %.0f ms for %.0f MB (%s)\n",
                (o.finished_ns - o.started_ns) / 1e6, o.bytes / 1e6,
                o.kind == WriteOutcome::Kind::kWritten ? "written" : "failed");
  }
  std::filesystem::remove_all(folder);
  std::printf("peak memory %.0f MB (%.0f MB above the load)\n", PeakMb(), PeakMb() - loaded_mb);
  return 0;
}
