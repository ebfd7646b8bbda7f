#include "platform/qt/UiText.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

#include <algorithm>

namespace bv {

int captionWidth(const QString& caption) {
    // Title bars draw in a font about the size of the application's, often
    // bold: a tenth more than the plain text, plus the icon and three buttons.
    QFont font = QApplication::font();
    font.setBold(true);
    const int text = QFontMetrics(font).horizontalAdvance(caption);
    const int button = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return text + text / 10 + 4 * std::max(button, 24) + 16;
}

}  // namespace bv
