// The toolbar layout and its settings keys.
#include "mainwindow/toolbar_layout.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "settings/ascii_case.h"
#include "settings/settings_access.h"
#include "settings/settings_keys.h"

namespace toburi {
namespace {

// Moves toolbar places between the settings and the window's docks. A toolbar's index in the
// layout is both its ToolbarId value and its index in kToolbarKeys, and the names here stand in
// the order of the Dock values 0 to 2. DockRows turns the flat layout into ordered rows;
// BringToRowStart and MoveToDock rearrange those rows and hand them to NumberRows, which writes
// the new row and pos values back.
constexpr std::array<std::string_view, 3> kDockNames = {"Dock971", "Dock972", "Dock973"};

const settings::ToolbarKeys &KeysOf(std::size_t bar) {
  return settings::kToolbarKeys[bar];
}

std::vector<std::size_t> BarsIn(const ToolbarLayout &layout, Dock dock) {
  std::vector<std::size_t> bars;
  for (std::size_t i = 0; i < layout.size(); ++i)
    if (layout[i].dock == dock) bars.push_back(i);
  return bars;
}

}  // namespace

std::string_view DockName(Dock dock) {
  // kFloating is -1, so it has to leave before the cast below makes an array index of it.
  if (dock == Dock::kFloating) return {};
  return kDockNames[static_cast<std::size_t>(dock)];
}

Dock DockNamed(std::string_view name) {
  for (Dock dock : kDocks)
    if (settings::EqualIgnoringAsciiCase(name, DockName(dock))) return dock;
  return Dock::kFloating;
}

ToolbarLayout DefaultToolbarLayout(int window_left, int window_top) {
  ToolbarLayout layout;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const settings::ToolbarKeys &keys = KeysOf(i);
    ToolbarPlace &p = layout[i];
    p.visible = settings::DefaultText(keys.visible) != "0";
    p.dock = DockNamed(settings::DefaultText(keys.docked_to));
    // std::stoi throws on text that does not start with a number, so the defaults of the position
    // and row keys must be numeric.
    p.pos = std::stoi(settings::DefaultText(keys.dock_pos));
    p.row = std::stoi(settings::DefaultText(keys.dock_row));
    p.left = window_left;
    p.top = window_top;
  }
  return layout;
}

ToolbarLayout ReadToolbarLayout(const settings::SettingsFile &file, int window_left,
                                int window_top) {
  ToolbarLayout layout;
  // Key group by key group, each for the five toolbars in turn.
  for (std::size_t i = 0; i < layout.size(); ++i)
    layout[i].pos = settings::ReadInteger(file, KeysOf(i).dock_pos);
  for (std::size_t i = 0; i < layout.size(); ++i)
    layout[i].row = settings::ReadInteger(file, KeysOf(i).dock_row);
  for (std::size_t i = 0; i < layout.size(); ++i)
    layout[i].dock = DockNamed(settings::ReadText(file, KeysOf(i).docked_to));
  // The edges have no fixed default: the window's corner passed in by the caller is the fallback.
  for (std::size_t i = 0; i < layout.size(); ++i)
    layout[i].left = settings::ReadIntegerOr(file, KeysOf(i).left, window_left);
  for (std::size_t i = 0; i < layout.size(); ++i)
    layout[i].top = settings::ReadIntegerOr(file, KeysOf(i).top, window_top);
  for (std::size_t i = 0; i < layout.size(); ++i)
    layout[i].visible = settings::ReadBoolean(file, KeysOf(i).visible);
  return layout;
}

bool WriteToolbarLayout(settings::SettingsFile &file, const ToolbarLayout &layout) {
  bool ok = true;
  // Testing ok in the loop condition stops at the first refused write, and the second loop then
  // does not start.
  for (std::size_t i = 0; ok && i < layout.size(); ++i)
    ok = settings::WriteBoolean(file, KeysOf(i).visible, layout[i].visible);
  for (std::size_t i = 0; ok && i < layout.size(); ++i) {
    const ToolbarPlace &p = layout[i];
    const settings::ToolbarKeys &keys = KeysOf(i);
    ok = settings::WriteText(file, keys.docked_to, DockName(p.dock));
    // A floating toolbar has no row, so its position and row keys are not written.
    if (ok && p.dock != Dock::kFloating)
      ok = settings::WriteInteger(file, keys.dock_pos, p.pos) &&
           settings::WriteInteger(file, keys.dock_row, p.row);
    ok = ok && settings::WriteInteger(file, keys.left, p.left) &&
         settings::WriteInteger(file, keys.top, p.top);
  }
  return ok;
}

std::vector<std::vector<ToolbarId>> DockRows(const ToolbarLayout &layout, Dock dock) {
  if (dock == Dock::kFloating) return {};
  std::vector<std::size_t> bars = BarsIn(layout, dock);
  std::sort(bars.begin(), bars.end(), [&](std::size_t a, std::size_t b) {
    // The index as last key settles equal row and pos, so the order does not depend on std::sort,
    // which is not stable.
    return std::tie(layout[a].row, layout[a].pos, a) < std::tie(layout[b].row, layout[b].pos, b);
  });
  std::vector<std::vector<ToolbarId>> rows;
  for (std::size_t k = 0; k < bars.size(); ++k) {
    // Only a change of row number opens a new row: toolbars with rows 0, 0 and 3 give two rows,
    // not four.
    if (k == 0 || layout[bars[k]].row != layout[bars[k - 1]].row) rows.emplace_back();
    rows.back().push_back(static_cast<ToolbarId>(bars[k]));
  }
  return rows;
}

void NumberRows(ToolbarLayout &layout, const std::vector<std::vector<ToolbarId>> &rows) {
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (std::size_t k = 0; k < rows[r].size(); ++k) {
      ToolbarPlace &p = PlaceOf(layout, rows[r][k]);
      p.row = static_cast<int>(r);
      // The third toolbar of the second row gets row 1 and pos 20.
      p.pos = static_cast<int>(k) * 10;
    }
}

void BringToRowStart(ToolbarLayout &layout, ToolbarId id) {
  const ToolbarPlace &place = PlaceOf(layout, id);
  if (place.dock == Dock::kFloating) return;
  std::vector<std::vector<ToolbarId>> rows = DockRows(layout, place.dock);
  for (std::vector<ToolbarId> &row : rows) {
    auto it = std::find(row.begin(), row.end(), id);
    if (it == row.end()) continue;
    // Rotating this one element forward keeps the others in order: A, B, C with C chosen becomes
    // C, A, B.
    std::rotate(row.begin(), it, it + 1);
  }
  // The whole dock is renumbered, so gaps between row numbers close as well.
  NumberRows(layout, rows);
}

void MoveToDock(ToolbarLayout &layout, ToolbarId id, Dock dock) {
  ToolbarPlace &place = PlaceOf(layout, id);
  if (place.dock == dock) return;
  Dock from = place.dock;
  // Taken before place.dock changes, so the toolbar is not yet among these rows and is added just
  // once, as the last row.
  std::vector<std::vector<ToolbarId>> rows = DockRows(layout, dock);
  place.dock = dock;
  if (dock != Dock::kFloating) {
    rows.push_back({id});
    NumberRows(layout, rows);
  }
  // The rows left behind close up.
  if (from != Dock::kFloating) NumberRows(layout, DockRows(layout, from));
}

ScreenRect KeepOnScreen(const ScreenRect &rect, const ScreenRect &screen) {
  ScreenRect r = rect;
  // The inner min pulls the right edge in and the outer max has the last word: on a screen from 0
  // to 1000, width 200 at left 900 moves to 800, while width 1200 ends at 0.
  r.left = std::max(std::min(r.left, screen.left + screen.width - r.width), screen.left);
  r.top = std::max(std::min(r.top, screen.top + screen.height - r.height), screen.top);
  return r;
}

}  // namespace toburi
