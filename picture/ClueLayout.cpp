/*
 * Sets crossword clues into their cells and draws them. compute gathers each non-empty clue part
 * from the picture, finds each clue's largest size in tenths of a point at which Setter::wrap fits
 * it alone, then lowers one shared size until every fitting clue wraps at it; clues that never fit
 * are force-wrapped at minPt and listed in unfit. Setter measures with face() at kReferencePx and
 * scales widths linearly to points, taking break positions from breaksOf. draw replays the stored
 * lines, scaling reference-size glyphs to the cell, so every output breaks a clue identically.
 */
#include "picture/ClueLayout.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace bv {

namespace {

// face() registers this file first and falls back to family names when it cannot be loaded.
constexpr const char* kFaceFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";

// The patterns of a language, loaded once per process.
const Hyphenator* hyphenatorFor(const std::string& language) {
    // The map and its lookup are shared by every caller; the mutex serialises them, and a std::map
    // node never moves, so the returned pointer stays valid for the process.
    static std::mutex lock;
    static std::map<std::string, std::optional<Hyphenator>> loaded;
    if (language.empty()) return nullptr;
    const std::lock_guard<std::mutex> guard(lock);
    auto it = loaded.find(language);
    // A language whose patterns fail to load is stored as an empty optional too, so it is not
    // tried again.
    if (it == loaded.end()) it = loaded.emplace(language, Hyphenator::forLanguage(language)).first;
    return it->second ? &*it->second : nullptr;
}

// Where a word may break: after `pos` UTF-16 units, with a hyphen added or not
// (after a hyphen the word already has).
struct Break {
    int pos;
    bool addHyphen;
};

// Breaks from the patterns come per part, offset by the part's start; a hyphen strictly inside the
// letters adds a break after it without a new hyphen. "co-op": the hyphen at 2 gives {3, false},
// and both parts are under 4 units, so the patterns are not asked.
std::vector<Break> breaksOf(const QString& word, const Hyphenator* h) {
    std::vector<Break> out;
    // The letters in the middle: leading and trailing punctuation stays on.
    int first = 0, last = static_cast<int>(word.size()) - 1;
    while (first <= last && !word[first].isLetter()) ++first;
    while (last >= first && !word[last].isLetter()) --last;
    if (first > last) return out;
    // Parts between hyphens of the word itself are hyphenated apart.
    int start = first;
    // i == last + 1 acts as a final hyphen, closing the last part.
    for (int i = first; i <= last + 1; ++i) {
        if (i <= last && word[i] != u'-') continue;
        if (h && i - start >= 4) {
            const QString part = word.mid(start, i - start);
            // The patterns count code points; a part outside the BMP is not a word they spell.
            if (part.size() == static_cast<qsizetype>(part.toUcs4().size()))
                for (int b : h->breaks(part.toStdString())) out.push_back({start + b, true});
        }
        if (i <= last && i > first && i < last) out.push_back({i + 1, false});
        start = i + 1;
    }
    // wrapWith keeps the last break that fits, so ascending order makes that the longest piece.
    std::sort(out.begin(), out.end(), [](const Break& a, const Break& b) { return a.pos < b.pos; });
    return out;
}

struct Setter {
    QFontMetricsF fm;
    const Hyphenator* hyphenator;

    // The advance at the reference pixel size scaled by pt / kReferencePx: an advance of 250 at 8
    // pt is 20 pt.
    double width(const QString& s, double pt) const { return fm.horizontalAdvance(s) * pt / ClueLayout::kReferencePx; }

    // The clue broken into lines at `pt` for a box w × h points, whole words
    // when they fit so, else hyphenated; nullopt when it does not fit.
    // `force` always answers: words are cut anywhere when no break fits, and
    // the height is not checked.
    std::optional<QStringList> wrap(const QString& text, double pt, double w, double h, bool force) const {
        // Whole words and the word's own hyphens are tried first (null patterns); pattern
        // hyphenation only when that fails. Forced wrapping goes straight to the patterns.
        if (!force)
            if (auto whole = wrapWith(text, pt, w, h, false, nullptr)) return whole;
        return wrapWith(text, pt, w, h, force, hyphenator);
    }

    // Greedy: words join the current line while it fits; a word that does not is placed piece by
    // piece, with `offset` mapping break positions in `word` onto `rest`.
    std::optional<QStringList> wrapWith(const QString& text, double pt, double w, double h, bool force,
                                        const Hyphenator* patterns) const {
        QStringList lines;
        QString cur;
        const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
        for (const QString& word : words) {
            const QString joined = cur.isEmpty() ? word : cur + u' ' + word;
            if (width(joined, pt) <= w) {
                cur = joined;
                continue;
            }
            const std::vector<Break> breaks = breaksOf(word, patterns);
            QString rest = word;
            int offset = 0;  // of `rest` in `word`
            for (;;) {
                // The longest piece of `rest` that fits on the current line with its hyphen.
                const QString lead = cur.isEmpty() ? QString() : cur + u' ';
                int best = -1;
                bool bestHyphen = false;
                for (const Break& b : breaks) {
                    const int at = b.pos - offset;
                    if (at <= 0 || at >= rest.size()) continue;
                    const QString piece = rest.left(at) + (b.addHyphen ? QStringLiteral("-") : QString());
                    if (width(lead + piece, pt) <= w) best = at, bestHyphen = b.addHyphen;
                }
                // A word that fits a fresh line moves there whole only when no break fits on the
                // current line; otherwise the fitting piece is hyphenated onto it below.
                if (!cur.isEmpty() && width(rest, pt) <= w && best < 0) {
                    lines << cur;
                    cur = rest;
                    break;
                }
                if (best > 0) {
                    lines << lead + rest.left(best) + (bestHyphen ? QStringLiteral("-") : QString());
                    cur.clear();
                    rest = rest.mid(best);
                    offset += best;
                    if (width(rest, pt) <= w) {
                        cur = rest;
                        break;
                    }
                    continue;
                }
                // Nothing fits after the current text: the line is closed and the rest is tried
                // again on an empty line, where longer pieces fit.
                if (!cur.isEmpty()) {
                    lines << cur;
                    cur.clear();
                    continue;
                }
                if (width(rest, pt) <= w) {
                    cur = rest;
                    break;
                }
                // An empty line, no fitting break and a rest too wide: without force the clue does
                // not fit at this size.
                if (!force) return std::nullopt;
                // Cut where the line is full (at least one character a line).
                int n = 1;
                while (n + 1 < rest.size() && width(rest.left(n + 1) + u'-', pt) <= w) ++n;
                // `n + 1 < rest.size()` leaves at least one character in rest, and n starts at 1,
                // so each pass consumes something and the loop ends.
                lines << rest.left(n) + u'-';
                rest = rest.mid(n);
                offset += n;
            }
        }
        if (!cur.isEmpty()) lines << cur;
        // Lines are set solid. At cellPt 28 a whole cell's box is 26.88 pt high, so at 8 pt three
        // lines fit and four do not; a half cell's 12.88 pt holds one line.
        if (!force && static_cast<double>(lines.size()) * pt * ClueLayout::kLeading > h + 1e-6) return std::nullopt;
        return lines;
    }
};

// Box sizes are kept beside the clue index so compute can wrap each clue again at other sizes.
struct Part {
    size_t index;  // into clues
    double w, h;   // text box in points
};

}  // namespace

// Tab, LF and CR become spaces; other C0 and C1 controls and the non-characters U+FFFE, U+FFFF and
// U+FDD0–U+FDEF are dropped, as is any surrogate not in a complete pair. simplified() then trims
// and collapses runs of blanks.
QString printableText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (u == u'\t' || u == u'\n' || u == u'\r') {
            out += u' ';
            continue;
        }
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0xFFFE || u == 0xFFFF || (u >= 0xFDD0 && u <= 0xFDEF))
            continue;
        if (c.isHighSurrogate()) {
            if (i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                out += c;
                out += text[++i];
            }
            continue;
        }
        if (c.isLowSurrogate()) continue;
        out += c;
    }
    return out.simplified();
}

QFont ClueLayout::face() {
    // Built once per process; measuring and drawing use this same font at kReferencePx, so wrap's
    // widths match what draw renders.
    static const QFont font = [] {
        QFont f;
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kFaceFile));
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (!families.isEmpty()) {
            f = QFontDatabase::font(families.front(), QStringLiteral("Condensed"), 10);
        } else {
            f.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
            f.setStretch(QFont::Condensed);
        }
        f.setBold(false);
        f.setItalic(false);
        f.setKerning(true);
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setPixelSize(kReferencePx);
        return f;
    }();
    return font;
}

// The direction is not used; the pad is kPad of the part's width, which is the cell side, on all
// four sides, so halves get the same padding as whole cells.
QRectF ClueLayout::textBox(const QRectF& part, bool) {
    const double pad = part.width() * kPad;
    return part.adjusted(pad, pad, -pad, -pad);
}

ClueLayout ClueLayout::compute(const CrosswordPicture& picture, const ClueLayoutOptions& options) {
    ClueLayout layout;
    layout.cellPt = options.cellPt > 0 ? options.cellPt : 28;
    layout.minPt = options.minPt;
    const Setter setter{QFontMetricsF(face()), hyphenatorFor(options.language)};
    // Sizes are handled as integer tenths: 6 to 8 pt is 60 to 80, at most 21 trials per clue;
    // maxTenth is raised to minTenth when maxPt is below minPt.
    const int minTenth = static_cast<int>(std::lround(options.minPt * 10));
    const int maxTenth = std::max(minTenth, static_cast<int>(std::lround(options.maxPt * 10)));

    std::vector<Part> parts;
    // Row by row, and across before down within a cell, giving reading order.
    for (int row = 0; row < picture.height; ++row)
        for (int col = 0; col < picture.width; ++col) {
            const auto& c = picture.at(col, row);
            if (!c.clue || !(c.servesAcross || c.servesDown)) continue;
            const int n = (c.servesAcross ? 1 : 0) + (c.servesDown ? 1 : 0);
            // A cell serving both directions splits into upper (across) and lower (down) halves.
            const double partH = layout.cellPt / n;
            for (int k = 0; k < 2; ++k) {
                const bool across = k == 0;
                if (across ? !c.servesAcross : !c.servesDown) continue;
                SetClue s;
                s.col = col;
                s.row = row;
                s.across = across;
                s.text = printableText(QString::fromStdString(across ? c.acrossClue : c.downClue));
                if (s.text.isEmpty()) continue;
                const QRectF box = textBox(QRectF(0, 0, layout.cellPt, partH), across);
                parts.push_back({layout.clues.size(), box.width(), box.height()});
                layout.clues.push_back(std::move(s));
            }
        }

    // Each clue's own largest size.
    for (const Part& p : parts) {
        SetClue& s = layout.clues[p.index];
        s.fitPt = 0;
        for (int t = maxTenth; t >= minTenth; --t)
            if (setter.wrap(s.text, t / 10.0, p.w, p.h, false)) {
                s.fitPt = t / 10.0;
                break;
            }
        s.fits = s.fitPt > 0;
    }
    // The common size: the smallest of those, lowered further while a clue
    // that fits alone does not fit at it (line breaks need not shrink evenly).
    int tenth = maxTenth;
    for (const Part& p : parts)
        if (layout.clues[p.index].fits)
            tenth = std::min(tenth, static_cast<int>(std::lround(layout.clues[p.index].fitPt * 10)));
    // After any decrement the scan restarts, since clues already wrapped hold lines for the larger
    // size. At minTenth a clue that still fails is marked unfit instead.
    for (bool again = true; again;) {
        again = false;
        for (const Part& p : parts) {
            SetClue& s = layout.clues[p.index];
            if (!s.fits) continue;
            if (auto lines = setter.wrap(s.text, tenth / 10.0, p.w, p.h, false)) {
                s.lines = *lines;
            } else if (tenth > minTenth) {
                --tenth;
                again = true;
                break;
            } else {
                s.fits = false;
            }
        }
    }
    layout.pt = tenth / 10.0;
    for (const Part& p : parts) {
        SetClue& s = layout.clues[p.index];
        if (s.fits) continue;
        // Forced wrapping always returns lines, so the dereference is sound.
        s.lines = *setter.wrap(s.text, layout.minPt, p.w, p.h, true);
        layout.unfit.push_back(p.index);
    }
    return layout;
}

// Linear scan; the first match in reading order.
const SetClue* ClueLayout::find(int col, int row, bool across) const {
    for (const SetClue& s : clues)
        if (s.col == col && s.row == row && s.across == across) return &s;
    return nullptr;
}

void ClueLayout::draw(QPainter& painter, const QRectF& box, double cellSide, const SetClue& clue) const {
    if (clue.lines.isEmpty() || cellSide <= 0) return;
    painter.save();
    const QFont font = face();
    painter.setFont(font);
    const QFontMetricsF fm(font);
    // Reference pixels to device units: at 8 pt on a 28 pt cell drawn 280 units wide, k = 8 / 100
    // × 280 / 28 = 0.8.
    const double k = sizeOf(clue) / kReferencePx * cellSide / cellPt;
    const double lineH = kLeading * kReferencePx;
    const double blockH = lineH * static_cast<double>(clue.lines.size()) * k;
    const double top = box.center().y() - blockH / 2;
    // Baseline in reference pixels that centres ascent plus descent within the line height.
    const double baseline = (lineH - (fm.ascent() + fm.descent())) / 2 + fm.ascent();
    // An unfit clue may overflow; clipping to the part (padding restored) keeps it out of
    // neighbouring parts.
    if (!clue.fits) {
        const double pad = cellSide * kPad;
        painter.setClipRect(box.adjusted(-pad, -pad, pad, pad), Qt::IntersectClip);
    }
    // Each line is centred horizontally and drawn at the reference size under scale k, so glyphs
    // match the widths wrap measured.
    for (qsizetype i = 0; i < clue.lines.size(); ++i) {
        const double w = fm.horizontalAdvance(clue.lines[i]) * k;
        painter.save();
        painter.translate(box.center().x() - w / 2, top + static_cast<double>(i) * lineH * k);
        painter.scale(k, k);
        painter.drawText(QPointF(0, baseline), clue.lines[i]);
        painter.restore();
    }
    painter.restore();
}

}  // namespace bv
