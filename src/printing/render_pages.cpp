// One pass over the items in absolute-index order: titles and bodies broken at the right
// boundary by measuring, pages broken when the pen passes the bottom limit.
#include "printing/render_pages.h"

#include <string>
#include <string_view>

#include "exchange/outline_number.h"
#include "platform/cp932.h"
#include "platform/expand_tabs.h"

namespace toburi {
namespace {

constexpr char kMainTitleOpen[] = "\x81\x79";   // 【
constexpr char kMainTitleClose[] = "\x81\x7a";  // 】

class PageRenderer {
 public:
  PageRenderer(PrintTarget target, int dpi, const PrintSource &source, const PrintDevice &device)
      : ctx_(PrintContext::For(target, dpi, device.printer, source.options)),
        options_(source.options),
        source_(source),
        device_(device) {}

  int Run();

 private:
  bool Previewing() const { return ctx_.target == PrintTarget::kPreview; }
  void PrintItem(int index, const Item &item);
  void PrintBody(int index, const Item &item);
  std::string TitleText(int index, const Item &item) const;
  const PrintFont &TitleFont(int level) const;
  int LinePitch() const { return RoundEven(char_height_ * options_.gyokan / 100.0); }

  void SetPrintFont(const PrintFont &font);
  void PrintWrappedText(std::string_view text);
  void AdvanceLine();
  void EndPage();
  void StartPendingPage();
  void NextPage();
  void DrawPageNumber();
  void StartPreviewPage();
  void StorePreviewPage();
  void DrawPreviewBackground();

  PrintContext ctx_;
  const PrintOptions &options_;
  const PrintSource &source_;
  const PrintDevice &device_;
  const PrintFont *font_ = nullptr;  // the canvas font; not owned
  int char_height_ = 0;              // its character height in pixels
  // The page is finished, but the next one starts only when something is drawn on it: no
  // sheet carries its page number alone.
  bool page_ended_ = false;
  bool page_has_text_ = false;  // a page holding nothing yet is never ended
};

// Ends the progress display on every path out of the run.
class ProgressScope {
 public:
  ProgressScope(RenderProgress *progress, int item_count) : progress_(progress) {
    if (progress_) progress_->Begin(item_count);
  }
  ~ProgressScope() {
    if (progress_) progress_->End();
  }
  ProgressScope(const ProgressScope &) = delete;
  ProgressScope &operator=(const ProgressScope &) = delete;
  bool Step(int position) { return !progress_ || progress_->Step(position); }

 private:
  RenderProgress *progress_;  // not owned
};

int PageRenderer::Run() {
  if (Previewing()) {
    device_.preview->Clear();
    StartPreviewPage();
  } else {
    ctx_.canvas = device_.printer_canvas;
  }
  const Forest &forest = source_.forest;
  ProgressScope progress(device_.progress, forest.ItemCount());
  if (Previewing()) DrawPreviewBackground();
  ctx_.pen_x = ctx_.left_edge;
  ctx_.pen_y = ctx_.top_edge;

  int position = 0;
  const std::vector<Item *> &order = forest.Order();
  for (int index = 0; index < static_cast<int>(order.size()); ++index) {
    const Item &item = *order[static_cast<std::size_t>(index)];
    const int level = item.Level();
    if (options_.is_indent)
      ctx_.pen_x = ctx_.left_edge +
                   (level <= 1 ? 0 : ctx_.Millimetres((level - 1.0) * options_.indent_width));
    if (index != 0 && item.IsRoot()) break;  // the special folders are never printed
    // Without the main title the first first-level item opens page 1 itself.
    if (options_.is_kai_page && level == 1 && (index != 1 || options_.need_main_title)) EndPage();
    if (index == 0 && !options_.need_main_title) continue;
    PrintItem(index, item);
    if (!progress.Step(++position)) break;
  }

  if (options_.need_page_no) DrawPageNumber();
  if (Previewing())
    StorePreviewPage();
  else
    ctx_.canvas->Flush();
  return ctx_.page_number;
}

void PageRenderer::PrintItem(int index, const Item &item) {
  if (options_.need_title) {
    SetPrintFont(TitleFont(item.Level()));
    PrintWrappedText(TitleText(index, item));
  }
  if (options_.need_honbun) PrintBody(index, item);
}

std::string PageRenderer::TitleText(int index, const Item &item) const {
  if (index == 0) return kMainTitleOpen + item.title() + kMainTitleClose;
  if (options_.need_number) return OutlineNumber(&item) + ". " + item.title();
  return item.title();
}

const PrintFont &PageRenderer::TitleFont(int level) const {
  if (level == 0) return options_.main_title_font;
  if (level == 1) return options_.title1_font;
  return options_.title2_font;
}

void PageRenderer::PrintBody(int index, const Item &item) {
  SetPrintFont(options_.detail_font);
  // A blank line between title and body, and one after the body; neither breaks the page.
  if (index != 1 || options_.need_main_title) ctx_.pen_y += LinePitch();
  if (options_.is_indent) {
    const int level = item.Level();
    ctx_.pen_x =
        ctx_.left_edge + ctx_.Millimetres((level <= 1 ? 1.0 : level) * options_.indent_width);
  }
  // Expanded line by line: the same as joining, expanding and splitting again, as body lines
  // hold no line breaks. The item keeps its tabs.
  item.body().ForEachLine([&](std::string_view line) {
    if (line.find('\t') == std::string_view::npos)
      PrintWrappedText(line);
    else
      PrintWrappedText(ExpandTabsInLine(line, source_.tab_width));
  });
  ctx_.pen_y += LinePitch();
}

void PageRenderer::SetPrintFont(const PrintFont &font) {
  font_ = &font;
  char_height_ = font.PixelHeightAt(ctx_.dpi);
  ctx_.canvas->SelectFont(font, char_height_);
}

void PageRenderer::PrintWrappedText(std::string_view text) {
  if (text.empty()) {
    AdvanceLine();
    return;
  }
  while (!text.empty()) {
    const int available = ctx_.RightBoundary() - ctx_.pen_x;
    std::size_t fit = cp932::CutPoint(text, ctx_.canvas->FitBytes(text, available));
    // Even with no room at all one character goes on each line, so the run always ends.
    if (fit == 0) fit = cp932::CharLength(text, 0);
    StartPendingPage();
    ctx_.canvas->DrawText(ctx_.pen_x, ctx_.pen_y, text.substr(0, fit));
    page_has_text_ = true;
    text.remove_prefix(fit);
    AdvanceLine();
  }
}

void PageRenderer::AdvanceLine() {
  // Tested after the line is drawn, with the pitch of the font of that line.
  const int pitch = LinePitch();
  if (ctx_.pen_y > ctx_.bottom_limit - 2 * pitch)
    EndPage();
  else
    ctx_.pen_y += pitch;
}

// The pen moves to the top of the next page; blank lines may still move it there before the
// page itself starts.
void PageRenderer::EndPage() {
  if (page_has_text_) page_ended_ = true;
  ctx_.pen_y = ctx_.top_edge;
}

void PageRenderer::StartPendingPage() {
  if (!page_ended_) return;
  page_ended_ = false;
  const PrintFont &font = *font_;
  NextPage();
  SetPrintFont(font);  // the page number's font, or a new page picture, must not stay
}

void PageRenderer::NextPage() {
  if (options_.need_page_no) DrawPageNumber();
  if (Previewing()) {
    StorePreviewPage();
    StartPreviewPage();
    DrawPreviewBackground();
  } else {
    ctx_.canvas->NewPage();
  }
  ++ctx_.page_number;
  page_has_text_ = false;
}

void PageRenderer::DrawPageNumber() {
  const std::string text = "- " + std::to_string(ctx_.page_number) + " -";
  SetPrintFont(options_.title2_font);
  const int x = RoundEven((ctx_.sheet_width * ctx_.scale - ctx_.canvas->TextWidth(text)) / 2.0);
  ctx_.canvas->DrawText(x, ctx_.bottom_limit + char_height_, text);
}

void PageRenderer::StartPreviewPage() {
  ctx_.canvas = &device_.preview->StartPage(ctx_.page_rect.right, ctx_.page_rect.bottom);
}

void PageRenderer::StorePreviewPage() {
  device_.preview->StorePage();
  ctx_.canvas = nullptr;
}

void PageRenderer::DrawPreviewBackground() {
  PrintCanvas &canvas = *ctx_.canvas;
  canvas.FillRect(ctx_.page_rect, kWhite);
  canvas.FrameRect(ctx_.page_rect, kBlack);
  const double s = ctx_.scale;
  const int ox = RoundEven(ctx_.offset_x * s);
  const int oy = RoundEven(ctx_.offset_y * s);
  const int right = RoundEven(ctx_.sheet_width * s - 2 * ctx_.offset_x * s);
  const int bottom = RoundEven(ctx_.sheet_height * s - 2 * ctx_.offset_y * s);
  canvas.DrawDottedPolygon({{ox, oy}, {right, oy}, {right, bottom}, {ox, bottom}}, kBlue, kWhite);
  const int screen_ppi = device_.screen_ppi > 0 ? device_.screen_ppi : ctx_.dpi;
  const int gap = RoundEven(2.0 * ctx_.dpi / screen_ppi);
  const int l = ctx_.left_edge - gap, t = ctx_.top_edge - gap;
  const int r = ctx_.RightBoundary() + gap, b = ctx_.bottom_limit + gap;
  canvas.DrawDottedPolygon({{l, t}, {r, t}, {r, b}, {l, b}}, kAqua, kWhite);
}

}  // namespace

int RenderPages(PrintTarget target, int dpi, const PrintSource &source, const PrintDevice &device) {
  return PageRenderer(target, dpi, source, device).Run();
}

}  // namespace toburi
