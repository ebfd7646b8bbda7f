/*
 * Reads the Caps, Num and Scroll Lock indicators by name from the X server through XKB, only when
 * built with X11 and running on an X display; any other build or platform answers nullopt.
 */
#include "platform/qt/KeyLocks.h"

#include <QGuiApplication>

#if __has_include(<X11/XKBlib.h>) && defined(BV_HAVE_X11)
#define BV_KEYLOCKS_X11 1
#include <X11/XKBlib.h>
#endif

namespace bv {

std::optional<KeyLockState> readKeyLocks() {
#ifdef BV_KEYLOCKS_X11
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return std::nullopt;
    auto named = [display](const char* name) {
        // True makes this a lookup only: a name the server does not know gives atom 0, and that
        // indicator reads as off.
        const Atom atom = XInternAtom(display, name, True);
        int on = 0;  // Bool
        if (atom == 0 || !XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) return false;
        return on != 0;
    };
    KeyLockState state;
    state.caps = named("Caps Lock");
    state.num = named("Num Lock");
    state.scroll = named("Scroll Lock");
    return state;
#else
    return std::nullopt;
#endif
}

}  // namespace bv
