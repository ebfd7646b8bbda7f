#pragma once
// Small helpers shared by the dialogs: the program's UTF-8 texts as QString,
// and a dialog's Windows-1252 record fields shown and read back.
#include "platform/Cp1252.h"

#include <QString>
#include <string>
#include <string_view>

namespace bv {

inline QString uiText(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }
inline QString fromCp1252(std::string_view bytes) { return uiText(Cp1252::toUtf8(bytes)); }
inline std::string toCp1252(const QString& text) { return Cp1252::fromUtf8(text.toStdString()); }

}  // namespace bv
