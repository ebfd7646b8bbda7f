#include "platform/qt/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QVariant>

#include <cstring>

namespace bv {

namespace {

// Texts of Qt 6 that its Spanish translation lacks (they moved to a context
// of their own that the translation does not know): the file dialogs'
// "Tipo" column said "Folder".
class SpanishGaps : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override {
        struct Gap {
            const char* context;
            const char* source;
            const char* text;
        };
        static constexpr Gap kGaps[] = {
            {"QAbstractFileIconProvider", "Folder", "Carpeta"},
            {"QAbstractFileIconProvider", "Drive", "Unidad"},
            {"QAbstractFileIconProvider", "File", "Archivo"},
            {"QAbstractFileIconProvider", "%1 File", "Archivo %1"},
            {"QAbstractFileIconProvider", "Shortcut", "Acceso directo"},
            {"QAbstractFileIconProvider", "Alias", "Alias"},
            {"QAbstractFileIconProvider", "Unknown", "Desconocido"},
        };
        if (!context || !source) return {};
        for (const Gap& g : kGaps)
            if (std::strcmp(context, g.context) == 0 && std::strcmp(source, g.source) == 0)
                return QString::fromUtf8(g.text);
        return {};
    }
};

}  // namespace

bool installSpanishQtTexts(QTranslator& translator) {
    // Installed first, so asked last: Qt's own translation wins where it has a text.
    // Owned by the application, once per application.
    if (QCoreApplication* app = QCoreApplication::instance(); app && !app->property("bvSpanishGaps").toBool()) {
        QCoreApplication::installTranslator(new SpanishGaps(app));
        app->setProperty("bvSpanishGaps", true);
    }
    if (!translator.load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

}  // namespace bv
