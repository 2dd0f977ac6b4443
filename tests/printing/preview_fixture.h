// The print preview window offscreen for tests: a fake main window, print jobs that are a fake
// recording what was drawn, and the helpers that drive the window with clicks and keys.
#pragma once

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../support/scripted_prompter.h"
#include "document/document.h"
#include "document/forest_dump.h"
#include "fake_canvas.h"
#include "platform/cp932_codec.h"
#include "printing/ui/preview_form.h"
#include "printing/ui/preview_host.h"
#include "printing/ui/print_job.h"

namespace toburi::test {

inline std::string Sj(const QString &text) {
  return cp932::EncodeFromUtf8(text.toStdString());
}

class FakeHost : public PreviewHost {
 public:
  const Document &PrintedDocument() const override { return doc; }
  void StoreEditorIntoItem() override { ++stores; }
  int TabWidth() const override { return 8; }
  Prompter &prompter() override { return prompter_; }
  void ShowHelp(int context) override { helps.push_back(context); }

  Document doc;
  int stores = 0;
  std::vector<int> helps;
  test::ScriptedPrompter prompter_;
};

// What a fake job was given and what became of it.
struct JobLog {
  test::Drawing drawing;
  int jobs = 0;
  bool finished = false;
  bool abandoned = false;
  QString title;
  QString finish_failure;  // set: Finish fails with it
};

class FakeJob : public PrintJob {
 public:
  explicit FakeJob(JobLog &log) : log_(log), canvas_(log.drawing) {}
  bool Begin(QString &) override { return true; }
  PrintCanvas &canvas() override { return canvas_; }
  PrinterMetrics metrics() const override { return test::kA4At600; }
  bool Finish(QString &failure) override {
    failure = log_.finish_failure;
    log_.finished = failure.isEmpty();
    return log_.finished;
  }
  void Abandon() override { log_.abandoned = true; }

 private:
  JobLog &log_;
  test::FakeCanvas canvas_;
};

inline std::string ReadAll(const QString &path) {
  std::ifstream in(path.toStdString(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs a program (no shell); its standard output, through the file out.
inline std::string RunToFile(const QStringList &command, const QString &out) {
  QProcess p;
  p.setStandardOutputFile(out);
  p.start(command[0], command.mid(1));
  if (!p.waitForFinished(20000) || p.exitCode() != 0) return {};
  const std::string text = ReadAll(out);
  QFile::remove(out);
  return text;
}

// The window under test, made afresh for each test function by SetUp.
class PreviewFixture {
 protected:
  void SetUp() {
    host_ = std::make_unique<FakeHost>();
    host_->doc.forest().SetTitle(host_->doc.MainTitleItem(), Sj("印刷の試験"));
    form_ = std::make_unique<TPreviewForm>(*host_);
    form_->SetJobMaker([this](QPrinter &, const JobRequest &request) {
      ++log_.jobs;
      log_.title = request.title;
      return std::make_unique<FakeJob>(log_);
    });
    log_ = JobLog();
    // A printer that prints to a file, so that "印刷" asks for nothing.
    form_->printer().setOutputFileName(dir_.filePath("out.pdf"));
  }
  void TearDown() {
    form_.reset();
    host_.reset();
  }

  template <class W>
  W *Find(const char *name) const {
    W *w = form_->findChild<W *>(QString::fromUtf8(name));
    if (!w) qFatal("no widget %s", name);
    return w;
  }
  // On the box itself: a check box takes clicks on its box and caption only.
  static void Click(QCheckBox *box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
  }
  void ShowAndRender() {
    form_->show();
    QTRY_VERIFY(form_->PreviewPages().Count() > 0 && !form_->Rendering());
  }
  void Activate() {
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(form_.get(), &activate);
    QTest::qWait(0);
    QTRY_VERIFY(!form_->Rendering());
  }
  QString StatusText() const {
    return form_->findChild<QStatusBar *>()->findChild<QLabel *>()->text();
  }
  Item *AddItem(const char *title, const std::vector<std::string> &body) {
    Item *item = host_->doc.forest().Append(host_->doc.MainTitleItem(),
                                            std::make_unique<Item>(Sj(QString::fromUtf8(title))));
    std::vector<std::string> lines;
    for (const std::string &line : body)
      lines.push_back(Sj(QString::fromStdString(line)));
    item->body().SetLines(lines);
    return item;
  }
  void AddBody(Item *item, int lines) {
    std::vector<std::string> body;
    for (int i = 0; i < lines; ++i)
      body.push_back("L" + std::to_string(i));
    item->body().SetLines(body);
  }
  QStringList PrintedWords() const {
    QStringList out;
    for (const test::DrawnText &t : log_.drawing.texts)
      out << QString::fromStdString(t.text);
    return out;
  }
  static std::string DumpOf(const Document &doc) { return DumpForest(doc.forest()); }

  QTemporaryDir dir_;
  std::unique_ptr<FakeHost> host_;
  std::unique_ptr<TPreviewForm> form_;
  JobLog log_;
};

}  // namespace toburi::test
