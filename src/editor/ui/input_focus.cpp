// The X server's keyboard focus, read with one round trip (and one per window up to the root).
#include "editor/ui/input_focus.h"

#include <QGuiApplication>
#include <QWindow>
#include <set>

#if TOBURI_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace toburi {

bool KeyboardFocusInOtherProgram() {
#if TOBURI_HAVE_X11
  auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display *display = x11 ? x11->display() : nullptr;
  if (!display) return false;
  std::set<unsigned long> ours;
  for (QWindow *w : QGuiApplication::allWindows())
    if (w->handle()) ours.insert(static_cast<unsigned long>(w->winId()));
  Window focus = None;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  if (focus == PointerRoot) return false;  // the focus follows the pointer: nothing to tell
  // The focus may sit on a child of a top-level window (a frame's or a program's own).
  for (int depth = 0; focus != None && depth < 16; ++depth) {
    if (ours.count(focus)) return false;
    Window root = None, parent = None, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, focus, &root, &parent, &children, &count)) break;
    if (children) XFree(children);
    if (parent == root) break;
    focus = parent;
  }
  return true;
#else
  return false;
#endif
}

}  // namespace toburi
