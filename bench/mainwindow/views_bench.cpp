// The main window's views on a large document: switching the display modes and the navigator
// pages, and making items from thousands of lines.
//   views-bench DOC [LINES]   figures as "name value" lines (times in milliseconds)
// Run it offscreen (QT_QPA_PLATFORM=offscreen) for figures that do not depend on a display.
#include <QTemporaryDir>
#include <cstdlib>

#include "bench_window.h"
#include "editor/ui/body_editor.h"
#include "mainwindow/ui/main_form.h"
#include "navigator/ui/navigator_tree.h"
#include "platform/ui/prompter.h"

using namespace toburi;
using namespace toburi::bench;

namespace {

// Makes `lines` items under `under` from the make-items page: the milliseconds until painted.
double MakeItems(TMainForm &form, Item *under, int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i)
    text += "item " + std::to_string(i) + "\r\n";
  form.ShowNavigatorPage(NavigatorPage::kMakeItems);
  form.makeItemsEditor()->SetText(text);
  Settle();
  return Timed(&form, [&] { form.MakeItemsFromText(under); });
}

}  // namespace

int main(int argc, char **argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: views-bench DOC [LINES]\n");
    return 2;
  }
  const std::string document = argv[1];
  const int lines = argc > 2 ? std::atoi(argv[2]) : 10000;
  QTemporaryDir folder;
  const std::string settings = folder.filePath(QStringLiteral("toburi.ini")).toStdString();
  SilentPrompter prompter;

  {
    std::unique_ptr<TMainForm> form = OpenWindow(prompter, settings, document);
    std::printf("items %d\n", form->document().forest().ItemCount());
    std::vector<double> modes;
    for (int round = 0; round < 5; ++round)
      for (DisplayMode m :
           {DisplayMode::EditorOnly, DisplayMode::NavigatorOnly, DisplayMode::BothPanes})
        modes.push_back(Timed(form.get(), [&] { form->SetDisplayMode(m); }));
    Report("display mode switch", modes);
    std::vector<double> pages;
    for (int round = 0; round < 5; ++round)
      for (NavigatorPage p :
           {NavigatorPage::kMakeItems, NavigatorPage::kInfo, NavigatorPage::kTree})
        pages.push_back(Timed(form.get(), [&] { form->ShowNavigatorPage(p); }));
    Report("navigator page switch", pages);

    // Under the main title, expanded with every item of the document.
    const double made = MakeItems(*form, form->document().MainTitleItem(), lines);
    std::printf("make %d items under the main title %.2f (goal < 50 ms)\n", lines, made);
    // For comparison: one item added under the same expanded main title.
    form->SelectItem(form->document().MainTitleItem());
    Settle();
    double one = Timed(form.get(), [&] { form->action(Command::kAddChild)->trigger(); });
    std::printf("add one child under the main title %.2f\n", one);
    form->document().modified = false;
  }
  {
    // An empty document, under the work folder.
    std::unique_ptr<TMainForm> form = OpenWindow(prompter, settings, {});
    const double made = MakeItems(*form, form->document().WorkFolderItem(), lines);
    std::printf("make %d items in a new document %.2f\n", lines, made);
    form->document().modified = false;
  }
  return 0;
}
