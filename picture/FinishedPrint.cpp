#include "picture/FinishedPrint.h"

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QBuffer>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "platform/TextFile.h"

namespace bv {

namespace {

bool fail(QString* error, const QString& why) {
    if (error) *error = why;
    return false;
}

struct NamedSize {
    const char* name;
    QPageSize::PageSizeId id;
};
constexpr NamedSize kSizes[] = {{"A3", QPageSize::A3},         {"A4", QPageSize::A4},
                                {"A5", QPageSize::A5},         {"Letter", QPageSize::Letter},
                                {"Legal", QPageSize::Legal},   {"Tabloid", QPageSize::Tabloid}};

QPageSize::PageSizeId sizeId(const QString& name) {
    for (const auto& s : kSizes)
        if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0) return s.id;
    return QPageSize::LastPageSize;
}

PaintOptions printPaint(bool letters) {
    PaintOptions o;
    o.letters = letters;
    o.clues = true;
    o.clueCellColor = QColor(0xf2, 0xf2, 0xf2);
    return o;
}

// Every file goes through the one atomic writer of the program: whole or not at all.
bool writeFile(const QString& path, const QByteArray& bytes, QString* error) {
    std::string why;
    if (TextFile::writeAtomic(path.toStdString(), std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())),
                              &why))
        return true;
    return fail(error, QString::fromStdString(why));
}

bool checkPicture(const CrosswordPicture& p, QString* error) {
    if (p.width < 1 || p.height < 1) return fail(error, QStringLiteral("empty crossword"));
    return true;
}

}  // namespace

bool pageSizeKnown(const QString& name) { return sizeId(name) != QPageSize::LastPageSize; }

bool printPdf(const CrosswordPicture& picture, const QString& path, const PrintOptions& options, QString* error) {
    if (!checkPicture(picture, error)) return false;
    const auto id = sizeId(options.pageSize);
    if (id == QPageSize::LastPageSize) return fail(error, QStringLiteral("unknown page size %1").arg(options.pageSize));
    if (options.marginMm < 0 || options.marginMm > 100)
        return fail(error, QStringLiteral("margin outside 0..100 mm"));
    const QSizeF paper = QPageSize(id).size(QPageSize::Millimeter);
    // Qt would shrink margins that do not fit; the user is told instead.
    if (2 * options.marginMm > std::min(paper.width(), paper.height()) - 20)
        return fail(error, QStringLiteral("the margins leave no room on a %1 page").arg(options.pageSize));
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&file);
        pdf.setResolution(1200);
        const QPageLayout layout(QPageSize(id), QPageLayout::Portrait,
                                 QMarginsF(options.marginMm, options.marginMm, options.marginMm, options.marginMm),
                                 QPageLayout::Millimeter);
        if (!pdf.setPageLayout(layout)) return fail(error, QStringLiteral("the margins do not fit the page"));
        pdf.setTitle(options.title.isEmpty() ? QStringLiteral("Crucigrama") : options.title);
        pdf.setCreator(QStringLiteral("Plavetta"));
        QPainter p;
        if (!p.begin(&pdf)) return fail(error, QStringLiteral("cannot draw PDF"));
        const CrosswordPainter painter(picture);
        // The paint rectangle is the page inside its margins.
        const QRectF page(0, 0, pdf.width(), pdf.height());
        auto drawPage = [&](bool letters, const QString& heading) {
            QFont f = p.font();
            f.setPixelSize(static_cast<int>(page.height() * 0.02));
            f.setBold(true);
            p.setFont(f);
            const double head = page.height() * 0.04;
            p.drawText(QRectF(page.left(), page.top(), page.width(), head), Qt::AlignLeft | Qt::AlignVCenter, heading);
            const QRectF area(page.left(), page.top() + head, page.width(), page.height() - head);
            const QRectF grid = painter.gridRect(area);
            // The grid at the top of the area, not centred vertically.
            painter.paint(p, QRectF(area.left(), area.top(), area.width(), grid.height()), printPaint(letters));
        };
        const QString title = options.title.isEmpty() ? QStringLiteral("Crucigrama") : options.title;
        drawPage(false, title);
        if (options.solutionPage) {
            pdf.newPage();
            drawPage(true, QStringLiteral("%1 — Solución").arg(title));
        }
        p.end();
    }
    return writeFile(path, file.data(), error);
}

bool printSvg(const CrosswordPicture& picture, const QString& path, const PrintOptions& options, QString* error) {
    if (!checkPicture(picture, error)) return false;
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    // User units are millimetres; the document says so in its size.
    const CrosswordPainter painter(picture);
    const QSizeF size = painter.sizeFor(options.cellMm);
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setResolution(static_cast<int>(std::lround(25.4)));  // one unit per millimetre
    svg.setSize(QSize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height()))));
    svg.setViewBox(QRectF(QPointF(0, 0), size));
    svg.setTitle(options.title.isEmpty() ? QStringLiteral("Crucigrama") : options.title);
    QPainter p;
    if (!p.begin(&svg)) return fail(error, QStringLiteral("cannot draw SVG"));
    painter.paint(p, QRectF(QPointF(0, 0), size), printPaint(options.solution));
    p.end();
    return writeFile(path, file.data(), error);
}

bool printPng(const CrosswordPicture& picture, const QString& path, const PrintOptions& options, QString* error) {
    if (!checkPicture(picture, error)) return false;
    if (options.dpi < 30 || options.dpi > 1200) return fail(error, QStringLiteral("resolution outside 30..1200 dpi"));
    const int cell = std::max(8, static_cast<int>(std::lround(options.cellMm / 25.4 * options.dpi)));
    const CrosswordPainter painter(picture);
    const QSize size = painter.sizeFor(cell).toSize() + QSize(2, 2);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setDotsPerMeterX(static_cast<int>(std::lround(options.dpi / 0.0254)));
    image.setDotsPerMeterY(image.dotsPerMeterX());
    {
        QPainter p(&image);
        painter.paint(p, QRectF(1, 1, size.width() - 2, size.height() - 2), printPaint(options.solution));
    }
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    if (!image.save(&file, "PNG")) return fail(error, QStringLiteral("cannot encode PNG"));
    return writeFile(path, file.data(), error);
}

bool printFinished(const Kpoint& doc, const FinishedFiles& files, std::string* error) {
    const CrosswordPicture picture = CrosswordPicture::fromDocument(doc);
    PrintOptions o;
    o.pageSize = QString::fromStdString(files.pageSize);
    o.marginMm = files.marginMm;
    o.solutionPage = files.solutionPage;
    o.title = QString::fromStdString(files.title);
    QString why;
    auto done = [&](bool ok, const std::string& path) {
        if (!ok && error) *error = path + ": " + why.toStdString();
        return ok;
    };
    if (!files.pdf.empty() && !done(printPdf(picture, QString::fromStdString(files.pdf), o, &why), files.pdf))
        return false;
    if (!files.svg.empty() && !done(printSvg(picture, QString::fromStdString(files.svg), o, &why), files.svg))
        return false;
    if (!files.png.empty() && !done(printPng(picture, QString::fromStdString(files.png), o, &why), files.png))
        return false;
    return true;
}

}  // namespace bv
