#pragma once
// uiText: the program's UTF-8 texts (std::string_view) as QString — the one
// conversion the Qt code uses for them (any thread) — and captionWidth, the
// width a window needs for its caption to show whole (GUI thread).
#include <QString>
#include <string_view>

namespace bv {

inline QString uiText(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// The caption's text in a title-bar font, the icon and the title-bar buttons.
int captionWidth(const QString& caption);

}  // namespace bv
