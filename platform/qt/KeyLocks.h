#pragma once
// KeyLocks: whether Caps Lock, Num Lock and Scroll Lock are on, for the
// status bar's indicators. Read from the X server's keyboard indicators (XKB)
// when the program runs on X11; nullopt where they cannot be read (another
// window system, the offscreen platform), and the indicators then show off.
// GUI thread only (the X display belongs to it).
#include <optional>

namespace bv {

struct KeyLockState {
    bool caps = false;
    bool num = false;
    bool scroll = false;
    bool operator==(const KeyLockState&) const = default;
};

std::optional<KeyLockState> readKeyLocks();

}  // namespace bv
