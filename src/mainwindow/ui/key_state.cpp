// Keyboard lock state from X11.
#include "mainwindow/ui/key_state.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#if TOBURI_HAVE_X11
#include <X11/XKBlib.h>
#endif

namespace toburi {
namespace {

// The lock lamps change only by a key press, so a few reads a second follow them closely
// enough while keeping the X round trips off every idle moment.
constexpr long long kReadIntervalMs = 250;

long long NowMs() {
  static QElapsedTimer clock;
  if (!clock.isValid()) clock.start();
  return clock.elapsed();
}

}  // namespace

struct KeyState::X11 {
#if TOBURI_HAVE_X11
  Display *display = nullptr;  // not owned: Qt's connection
  Atom caps = None;
  Atom num = None;
#endif
};

KeyState::KeyState() : x11_(std::make_unique<X11>()) {
#if TOBURI_HAVE_X11
  if (auto *x = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
    x11_->display = x->display();
  if (x11_->display) {
    x11_->caps = XInternAtom(x11_->display, "Caps Lock", True);
    x11_->num = XInternAtom(x11_->display, "Num Lock", True);
  }
#endif
}

KeyState::~KeyState() = default;

KeyState::Locks KeyState::Read() {
#if TOBURI_HAVE_X11
  if (!x11_->display) return last_;
  long long now = NowMs();
  if (last_read_ms_ >= 0 && now - last_read_ms_ < kReadIntervalMs) return last_;
  last_read_ms_ = now;
  // The lamps by name: their index differs from one keyboard map to another.
  auto lamp = [&](Atom name) {
    Bool on = False;
    return name != None &&
           XkbGetNamedIndicator(x11_->display, name, nullptr, &on, nullptr, nullptr) && on;
  };
  last_.caps = lamp(x11_->caps);
  last_.num = lamp(x11_->num);
#endif
  return last_;
}

}  // namespace toburi
