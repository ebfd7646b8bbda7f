#pragma once
// Small helpers shared by the dialogs and windows: the program's UTF-8 texts
// as QString (uiText), a dialog's Windows-1252 record fields shown and read
// back, the "OK"/"Cancelar" button box, and the width and place that keep a
// window's caption whole and the window on the screen. GUI thread only (the
// text conversions: any thread).
#include "platform/Cp1252.h"
#include "platform/qt/UiText.h"

#include <QString>
#include <string>
#include <string_view>

class QDialog;
class QDialogButtonBox;
class QWidget;

namespace bv {

inline QString fromCp1252(std::string_view bytes) { return uiText(Cp1252::toUtf8(bytes)); }
inline std::string toCp1252(const QString& text) { return Cp1252::fromUtf8(text.toStdString()); }

// The dialogs' button box: "OK" (accepts, the default button) and "Cancelar"
// (rejects), owned by `dialog`; further buttons may be added to it.
QDialogButtonBox* okCancelButtons(QDialog* dialog);

// Widens `window` (at least; a fixed-size one stays fixed at the new width) so
// that its caption shows whole; done when the window is first polished, so it
// may be called before the window has its layout and final caption.
void fitCaption(QWidget& window);
// Moves and, when needed, shrinks a top-level window so that it lies wholly
// on the available part of its screen.
void placeOnScreen(QWidget& window);

}  // namespace bv
