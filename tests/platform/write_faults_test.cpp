// Every writer under every fault: the save, the text and HTML exports and the PDF are run
// once to count the calls of each kind they make, then again with each of those calls
// failing in turn. After every failure the earlier files are whole, the backup rule holds, no
// temporary file is left and the message names the failure.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QGuiApplication>
#include <filesystem>
#include <functional>
#include <map>

#include "../support/temp_dir.h"
#include "document/document_file.h"
#include "exchange/html_export.h"
#include "exchange/text_export.h"
#include "platform/cp932_codec.h"
#include "platform/io_error.h"
#include "platform/io_faults.h"
#include "printing/pdf_text_layer.h"
#include "printing/render_pages.h"
#include "printing/ui/pdf_file_output.h"
#include "settings/settings_file.h"

namespace toburi {
namespace {

namespace fs = std::filesystem;
using io_faults::Call;

constexpr Call kCalls[] = {Call::kOpen,  Call::kWrite, Call::kFlush,
                           Call::kClose, Call::kLink,  Call::kRename};
const char *CallName(Call call) {
  static const char *const kNames[] = {"open", "write", "flush", "close", "link", "rename"};
  return kNames[static_cast<int>(call)];
}
// The error each kind of call fails with.
int ErrorFor(Call call) {
  switch (call) {
    case Call::kOpen:
      return EMFILE;
    case Call::kWrite:
      return ENOSPC;
    case Call::kClose:
      return EDQUOT;
    case Call::kRename:
      return EACCES;
    default:
      return EIO;
  }
}

// The document every writer writes: kanji that share their glyphs with radicals make the PDF
// amend its text layer, so that step is under test too.
void BuildDocument(Document &doc) {
  Forest &f = doc.forest();
  f.SetTitle(doc.MainTitleItem(), cp932::EncodeFromUtf8("目標"));
  doc.MainTitleItem()->body().SetLines(std::vector<std::string>{cp932::EncodeFromUtf8("一日")});
  Item *a = f.Append(doc.MainTitleItem(), std::make_unique<Item>("A"));
  a->body().SetLines(std::vector<std::string>{"body of A", ""});
  f.Append(a, std::make_unique<Item>("empty"));
}

struct Outcome {
  bool ok = false;
  bool cancelled = false;
  std::string message;
  int questions = 0;  // the backup question
};

// A writer with the files it finds before it runs.
struct Writer {
  const char *name;
  std::map<std::string, std::string> before;
  std::function<Outcome(const std::string &dir, bool go_on)> run;
  // The message for a failure of call with error, the n-th of its kind.
  std::function<std::string(const std::string &dir, Call call, int n, int error)> message;
};

QGuiApplication &Gui() {
  static int argc = 1;
  static char name[] = "write_faults_test";
  static char *argv[] = {name, nullptr};
  static auto *app = new QGuiApplication(argc, argv);  // lives until the process ends
  return *app;
}

// Every writer words a failure alike: the file, what could not be done, and why.
std::string Failure(const std::string &file, Call call, int error) {
  return "ファイル " + file +
         (call == Call::kOpen ? " を作成できません: " : " に書き込めません: ") +
         IoErrorMessage(error);
}

Outcome FromFile(const FileOutcome &o) {
  return {o.ok(), o.kind == FileOutcome::Kind::kCancelled, o.message};
}

std::vector<Writer> Writers() {
  const std::string old_doc = [] {
    Document doc;
    return DocumentBytes(doc);
  }();
  Writer save{"save",
              {{"doc.tbr", old_doc}, {"doc.bak", "older backup"}},
              [](const std::string &dir, bool go_on) {
                Document doc;
                BuildDocument(doc);
                doc.modified = true;
                int questions = 0;
                FileOutcome o = SaveDocumentFile(doc, dir + "/doc.tbr", [&] {
                  ++questions;
                  return go_on;
                });
                EXPECT_EQ(doc.modified, !o.ok());
                Outcome out = FromFile(o);
                out.questions = questions;
                return out;
              },
              [](const std::string &dir, Call call, int n, int error) -> std::string {
                if (call == Call::kLink || (call == Call::kRename && n == 1)) return "";
                return Failure(dir + "/doc.tbr", call, error);
              }};
  Writer text{"text export",
              {{"out.txt", "old text"}},
              [](const std::string &dir, bool) {
                Document doc;
                BuildDocument(doc);
                return FromFile(ExportText(doc, {}, dir + "/out.txt"));
              },
              [](const std::string &dir, Call call, int, int error) {
                return Failure(dir + "/out.txt", call, error);
              }};
  Writer html{"HTML export",
              {{"plan.html", "old index"},
               {"plan0.html", "old 0"},
               {"plan1.html", "old 1"},
               {"plan9.html", "stale"}},
              [](const std::string &dir, bool) {
                Document doc;
                BuildDocument(doc);
                return FromFile(ExportHtml(doc, dir + "/plan.html").outcome);
              },
              [](const std::string &dir, Call call, int n, int error) {
                // The index is opened first and finished last; the pages in between.
                static const char *const kOpened[] = {"plan.html", "plan0.html", "plan1.html"};
                static const char *const kFinished[] = {"plan0.html", "plan1.html", "plan.html"};
                const char *file = (call == Call::kOpen ? kOpened : kFinished)[n - 1];
                return Failure(dir + "/" + file, call, error);
              }};
  Writer pdf{"PDF",
             {{"out.pdf", "old pdf"}},
             [](const std::string &dir, bool) {
               Gui();
               Document doc;
               BuildDocument(doc);
               PdfFileOutput out;
               Outcome result;
               if (out.Open(dir + "/out.pdf", {}, QPageSize::A4, "t") && out.Begin()) {
                 PrintOptions options;
                 PrinterMetrics metrics = out.metrics();
                 PrintDevice device{metrics, &out.canvas()};
                 RenderPages(PrintTarget::kPrinter, metrics.dpi_y, {doc.forest(), options}, device);
                 result.ok = out.Finish();
               }
               result.message = out.message();
               return result;
             },
             [](const std::string &dir, Call call, int, int error) {
               return Failure(dir + "/out.pdf", call, error);
             }};
  Writer settings_file{"settings",
                       {{"toburi.ini", "[Form]\r\nTop=1\r\n"}},
                       [](const std::string &dir, bool) {
                         settings::SettingsFile file(dir + "/toburi.ini");
                         file.SetValue("Form", "Top", "2");
                         return Outcome{file.ok(), false, file.error_message()};
                       },
                       [](const std::string &dir, Call call, int, int error) {
                         return Failure(dir + "/toburi.ini", call, error);
                       }};
  return {save, text, html, pdf, settings_file};
}

class WriteFaults : public test::TempDir {
 protected:
  void Restore(const Writer &writer) {
    for (const auto &entry : fs::directory_iterator(dir_))
      fs::remove_all(entry.path());
    for (const auto &[name, bytes] : writer.before)
      Write(name, bytes);
  }
  std::map<std::string, std::string> Files() const { return test::FolderFiles(dir_); }
};

TEST_F(WriteFaults, EveryCallFailingInTurnLosesNothing) {
  for (const Writer &writer : Writers()) {
    SCOPED_TRACE(writer.name);
    Restore(writer);
    io_faults::Reset();
    Outcome clean = writer.run(dir_, false);
    ASSERT_TRUE(clean.ok) << clean.message;
    int counts[io_faults::kCallKinds];
    for (Call call : kCalls)
      counts[static_cast<int>(call)] = io_faults::Count(call);
    const std::map<std::string, std::string> after = Files();
    if (std::string(writer.name) == "save") {
      EXPECT_EQ(after.at("doc.bak"), writer.before.at("doc.tbr"));  // the previous file
      EXPECT_EQ(counts[static_cast<int>(Call::kLink)], 1);
    }
    if (std::string(writer.name) == "PDF") {
      EXPECT_TRUE(PdfIsComplete(after.at("out.pdf")));
    }

    int runs = 0;
    for (Call call : kCalls) {
      for (int n = 1; n <= counts[static_cast<int>(call)]; ++n, ++runs) {
        SCOPED_TRACE(std::string(CallName(call)) + " #" + std::to_string(n));
        Restore(writer);
        Outcome o;
        {
          io_faults::ScopedFault fault(call, n, ErrorFor(call));
          o = writer.run(dir_, false);
        }
        EXPECT_FALSE(o.ok);
        const std::string expected = writer.message(dir_, call, n, ErrorFor(call));
        EXPECT_EQ(o.message, expected);
        EXPECT_EQ(o.cancelled, expected.empty());
        EXPECT_EQ(o.questions, expected.empty() ? 1 : 0);
        // The same names hold the same files, each the earlier one or its complete successor;
        // the target and (but after the last step) the backup the earlier one.
        const std::map<std::string, std::string> files = Files();
        ASSERT_EQ(files.size(), writer.before.size());
        for (const auto &[name, bytes] : files) {
          EXPECT_TRUE(bytes == writer.before.at(name) || bytes == after.at(name)) << name;
        }
        for (const char *target : {"doc.tbr", "out.txt", "plan.html", "out.pdf"}) {
          if (files.count(target)) {
            EXPECT_EQ(files.at(target), writer.before.at(target));
          }
        }
        if (files.count("doc.bak") && !(call == Call::kRename && n == 2)) {
          EXPECT_EQ(files.at("doc.bak"), "older backup");
        }
      }
    }
    EXPECT_GE(runs, 4);
  }
}

// The save's other ways out of a failed backup: a copy where the file system refuses links,
// and going on without one, which leaves the older backup as it was.
TEST_F(WriteFaults, BackupByCopyOrNone) {
  const Writer save = Writers().front();
  Restore(save);
  Outcome copied;
  {
    io_faults::ScopedFault no_links(Call::kLink, 1, EPERM);
    copied = save.run(dir_, false);
  }
  EXPECT_TRUE(copied.ok);
  EXPECT_EQ(copied.questions, 0);
  EXPECT_EQ(Read(Path("doc.bak")), save.before.at("doc.tbr"));

  Restore(save);
  Outcome without;
  {
    io_faults::ScopedFault broken(Call::kLink, 1, EIO);
    without = save.run(dir_, true);
  }
  EXPECT_TRUE(without.ok);
  EXPECT_EQ(without.questions, 1);
  EXPECT_EQ(Read(Path("doc.bak")), "older backup");
  EXPECT_NE(Read(Path("doc.tbr")), save.before.at("doc.tbr"));
  EXPECT_EQ(Files().size(), 2u);
}

// The settings reader takes what is not a regular file, or is larger than memory, as a file it
// cannot read: every key has its default, nothing blocks, and the file is never written over.
TEST_F(WriteFaults, SettingsFilesThatCannotBeRead) {
  ::mkfifo(Path("fifo.ini").c_str(), 0644);
  std::vector<std::string> paths{Path("fifo.ini"), "/dev/zero"};
  int fd = ::open(Path("huge.ini").c_str(), O_WRONLY | O_CREAT, 0644);
  if (fd >= 0 && ::ftruncate(fd, off_t{1} << 40) == 0) paths.push_back(Path("huge.ini"));
  if (fd >= 0) ::close(fd);
  for (const std::string &path : paths) {
    SCOPED_TRACE(path);
    settings::SettingsFile file(path);
    EXPECT_FALSE(file.Value("Form", "Top"));
    EXPECT_FALSE(file.SetValue("Form", "Top", "2"));
  }
  EXPECT_EQ(fs::status(Path("fifo.ini")).type(), fs::file_type::fifo);
}

// A folder that takes no temporary file: the export is refused naming the folder, and the
// earlier file (which could have been written in place) stays.
TEST_F(WriteFaults, AFolderWithoutTemporariesIsNamed) {
  const Writer text = Writers()[1];
  Restore(text);
  Outcome o;
  {
    io_faults::ScopedFault refused(Call::kOpen, 1, EACCES);
    o = text.run(dir_, false);
  }
  EXPECT_EQ(o.message, "フォルダ " + dir_.string() + " に一時ファイルを作成できません");
  EXPECT_EQ(Read(Path("out.txt")), "old text");
}

}  // namespace
}  // namespace toburi
