/*
 * Paints laid-out report pages with a QPainter and writes a whole document to PDF. PaintPage walks
 * one page's bands and items: it fills opaque back colours, draws check boxes as glyphs in a fixed
 * face, draws a growing field's wrapped lines one by one, draws other text at its baseline or laid
 * out in its rectangle, and adds borders last. FontCache keeps fonts and metrics per control so
 * that all pages painted with one cache share them. WritePdf keeps one cache for the whole run and
 * asks for pages strictly in order, one at a time.
 */
#include "platform/report/ReportPainter.h"

#include "platform/core/VbError.h"
#include "platform/fs/ReplacingFile.h"
#include "platform/report/ReportEngine.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <map>
#include <unordered_map>
#include <vector>

namespace report {

// Plain word wrapping is kept when the widest wrapped line stays within the width, with half a
// unit of slack; a single word wider than the width adds wrap-anywhere so that it breaks instead
// of running out. Example: width 1000 and a word measuring 1400 give a bounding width of 1400 >
// 1000.5, so both flags are returned.
int WrapFlags(const QFontMetricsF& metrics, double width, const QString& text) {
    const QRectF words = metrics.boundingRect(QRectF(0, 0, width, 1e9), Qt::TextWordWrap, text);
    return words.width() <= width + 0.5 ? int(Qt::TextWordWrap) : int(Qt::TextWordWrap | Qt::TextWrapAnywhere);
}

// Ballot box characters; PrintedText uses the same glyphs, so the table writers print what the
// painter draws.
QString CheckGlyph(bool checked) { return checked ? QStringLiteral("\u2611") : QStringLiteral("\u2610"); }

namespace {

// Any code other than right or centre is treated as left.
Qt::Alignment horizontal(int alignment) {
    switch (alignment) {
    case AlignRight: return Qt::AlignRight;
    case AlignCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// Caption borders: style 6 a thin double line, style 12 a thick double line.
void drawBorder(QPainter& p, double x1, double x2, double y, int style, bool top) {
    if (style == 0) return;
    const bool thick = style >= 7;
    const double w = thick ? 20 : 10;
    const double gap = thick ? 30 : 20;
    p.setPen(QPen(Qt::black, w));
    // The second line lies inside the item: below a top border and above a bottom border.
    const double dir = top ? 1 : -1;
    p.drawLine(QPointF(x1, y), QPointF(x2, y));
    // Any other nonzero style gets only the single line.
    if (style == 6 || style == 12) p.drawLine(QPointF(x1, y + dir * gap), QPointF(x2, y + dir * gap));
}

}  // namespace

// Fonts and their metrics, made once per control for all the pages painted with it.
class FontCache {
public:
    // Controls of the same font share one QFont, so the painter changes fonts only when it must.
    const QFont& of(const Control* c) {
        // Looked up first by control pointer; on a miss the key joins family, size and the three
        // style flags, so controls with equal specs map to one QFont. A null control gets the
        // default FontSpec.
        auto it = byControl_.find(c);
        if (it != byControl_.end()) return *it->second;
        const FontSpec spec = c ? c->font : FontSpec();
        const QString key = QStringLiteral("%1|%2|%3%4%5").arg(spec.family).arg(spec.size).arg(spec.bold).arg(spec.italic).arg(spec.underline);
        auto f = fonts_.find(key);
        if (f == fonts_.end()) f = fonts_.emplace(key, QtFont(spec)).first;
        // The pointer into fonts_ stays valid because std::map never moves its elements when
        // others are inserted.
        byControl_.emplace(c, &f->second);
        return f->second;
    }
    const QFontMetricsF& metrics(const Control* c) {
        auto it = metrics_.find(c);
        if (it == metrics_.end()) it = metrics_.emplace(c, QFontMetricsF(of(c))).first;
        return it->second;
    }
    const QFontMetricsF& glyphMetrics(const Control* c) {
        auto it = glyphMetrics_.find(c);
        if (it == glyphMetrics_.end()) it = glyphMetrics_.emplace(c, QFontMetricsF(glyph(c))).first;
        return it->second;
    }
    // The face an item's text prints in: its control's, unless that face lacks characters of the
    // text that the upright face of the same font has (no installed face has Arabic in italics,
    // for one): then the upright face, so that no character is lost.
    struct Face {
        const QFont* font;
        const QFontMetricsF* metrics;
    };
    // Only italic fonts are checked. The upright copy is made once per control, and if it also
    // lacks characters of the text, the styled face is kept.
    Face face(const Control* c, const QString& text) {
        const QFont& styled = of(c);
        if (!styled.italic() || !lacksCharacters(styled, text)) return {&styled, &metrics(c)};
        auto it = upright_.find(c);
        if (it == upright_.end()) {
            QFont f = styled;
            f.setItalic(false);
            it = upright_.emplace(c, std::make_pair(f, QFontMetricsF(f))).first;
        }
        if (lacksCharacters(it->second.first, text)) return {&styled, &metrics(c)};
        return {&it->second.first, &it->second.second};
    }
    const QFont& glyph(const Control* c) {
        auto it = glyphs_.find(c);
        if (it == glyphs_.end()) {
            // The check-box face is DejaVu Sans at the control's size, with bold, italic and
            // underline cleared.
            FontSpec spec = c ? c->font : FontSpec();
            spec.family = QStringLiteral("DejaVu Sans");
            spec.bold = spec.italic = spec.underline = false;
            it = glyphs_.emplace(c, QtFont(spec)).first;
        }
        return it->second;
    }

private:
    // Whether characters of the text are in none of the font's own families in its style (the
    // system's fallback faces do not count: they may not map their glyphs back to text).
    bool lacksCharacters(const QFont& font, const QString& text) {
        // One QRawFont per family the font lists, built once per font key and reused for every
        // later text.
        auto faces = faces_.find(font.key());
        if (faces == faces_.end()) {
            std::vector<QRawFont> raw;
            for (const QString& family : font.families()) {
                QFont one = font;
                one.setFamilies({family});
                raw.push_back(QRawFont::fromFont(one));
            }
            faces = faces_.emplace(font.key(), std::move(raw)).first;
        }
        for (const uint u : text.toUcs4()) {
            // Code points up to U+024F are skipped without lookup.
            if (u <= 0x24F) continue;   // Latin is in every face
            bool found = false;
            // A character counts as present when any of the font's families supports it.
            for (const QRawFont& f : faces->second) found = found || f.supportsCharacter(u);
            if (!found) return true;
        }
        return false;
    }
    std::map<QString, std::vector<QRawFont>> faces_;
    std::unordered_map<const Control*, std::pair<QFont, QFontMetricsF>> upright_;
    std::unordered_map<const Control*, QFont> glyphs_;
    std::map<QString, QFont> fonts_;
    std::unordered_map<const Control*, const QFont*> byControl_;
    std::unordered_map<const Control*, QFontMetricsF> metrics_, glyphMetrics_;
};

namespace {

// One line of text at its baseline: much cheaper than laying it out in a rectangle.
void drawLine(QPainter& p, const QFontMetricsF& fm, const QRectF& r, int align, const QString& text) {
    // Only right and centred text need the text's advance; the baseline sits one ascent below the
    // rectangle's top.
    double x = r.left();
    if (align != AlignLeft) {
        const double w = fm.horizontalAdvance(text);
        x = align == AlignRight ? r.right() - w : r.left() + (r.width() - w) / 2;
    }
    p.drawText(QPointF(x, r.top() + fm.ascent()), text);
}

// True when the text has no CR, LF or Unicode line separator.
bool oneLine(const QString& text) {
    for (QChar ch : text)
        if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r') || ch == QChar::LineSeparator) return false;
    return true;
}

}  // namespace

// This cache serves this one page only; callers painting many pages pass a shared cache to the
// overload below.
void PaintPage(QPainter& p, const Document& doc, int pageIndex) {
    FontCache fonts;
    PaintPage(p, doc, pageIndex, fonts);
}

void PaintPage(QPainter& p, const Document& doc, int pageIndex, FontCache& fonts) {
    // An index outside the document paints nothing.
    if (pageIndex < 0 || pageIndex >= int(doc.pages.size())) return;
    const QPen textPen(Qt::black);
    p.setPen(textPen);
    // The font last set, compared by address so setFont runs only when the face changes; this
    // depends on the cache returning the same reference for the same font.
    const QFont* current = nullptr;
    auto useFont = [&](const QFont& f) {
        if (current != &f) {
            p.setFont(f);
            current = &f;
        }
    };
    for (const Band& band : doc.pages[size_t(pageIndex)].bands) {
        for (const Item& it : band.items) {
            const Control* c = it.control;
            const int align = c ? c->alignment : AlignLeft;
            // The fill happens only for opaque controls whose colour is not white. The low byte is
            // red and the third byte is blue, so 0x0000FF fills red.
            if (c && c->opaque && (c->backColor & 0xFFFFFF) != 0xFFFFFF) {
                const uint32_t v = c->backColor;
                p.fillRect(it.rect, QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)));
            }
            if (it.kind == ControlKind::CheckBox) {
                useFont(fonts.glyph(c));
                const QFontMetricsF& fm = fonts.glyphMetrics(c);
                const QString glyph = CheckGlyph(it.checked);
                const double w = fm.horizontalAdvance(glyph);
                const double x = align == AlignCenter ? it.rect.left() + (it.rect.width() - w) / 2
                                 : align == AlignRight ? it.rect.right() - w : it.rect.left();
                p.drawText(QPointF(x, it.rect.top() + fm.ascent()), glyph);
            } else if (!it.lines.isEmpty()) {
                const FontCache::Face face = fonts.face(c, it.text);
                useFont(*face.font);
                double y = it.rect.top();
                for (const QString& line : it.lines) {
                    // Blanks where a line wraps stand neither underlined nor in the centring.
                    qsizetype n = line.size();
                    while (n > 0 && line[n - 1] == QLatin1Char(' ')) --n;
                    // Trailing blanks are cut off before drawing, so they are neither underlined
                    // nor counted when centring or right-aligning.
                    drawLine(p, *face.metrics, QRectF(it.rect.left(), y, it.rect.width(), it.lineHeight), align,
                             n == line.size() ? line : line.left(n));
                    y += it.lineHeight;
                }
            } else if (!it.text.isEmpty()) {
                const FontCache::Face face = fonts.face(c, it.text);
                useFont(*face.font);
                // Text the layout measured to fit on one line is drawn without measuring it again.
                if ((it.fits && align == AlignLeft) ||
                    (oneLine(it.text) && face.metrics->horizontalAdvance(it.text) <= it.rect.width())) {
                    drawLine(p, *face.metrics, it.rect, align, it.text);
                } else {
                    // The fallback lays the text out in its rectangle, top-aligned and unclipped,
                    // with wrap flags only for items marked to wrap.
                    const int flags = horizontal(align) | Qt::AlignTop | Qt::TextDontClip |
                                      (it.wrap ? WrapFlags(*face.metrics, it.rect.width(), it.text) : 0);
                    p.drawText(it.rect, flags, it.text);
                }
            }
            if (c && (c->borderTop || c->borderBottom)) {
                // Saving and restoring the painter keeps the border pen from replacing the black
                // text pen for the items that follow.
                p.save();
                drawBorder(p, it.rect.left(), it.rect.right(), it.rect.top(), c->borderTop, true);
                drawBorder(p, it.rect.left(), it.rect.right(), it.rect.bottom(), c->borderBottom, false);
                p.restore();
            }
        }
    }
}

void ReportPage(const PageProgress& onPage, int done, int pages) {
    // Progress is reported only every 50 pages and at the end. Example: with 120 pages, WritePdf
    // reports 0, 50, 100 before painting and 120 after the last page.
    if (onPage && (done % 50 == 0 || done == pages)) onPage(done, pages);
}

void WritePdf(const Document& doc, const QString& path, const PageProgress& onPage) {
    // The writer has its own scope so that it is gone before the file is committed.
    vb::ReplacingFile file(path);
    {
        QPdfWriter writer(&file);
        // At 1440 units per inch, the items' twip coordinates paint unchanged.
        writer.setResolution(1440);   // one device unit is one twip
        writer.setTitle(doc.title);
        writer.setCreator(QStringLiteral("Ravelstow"));
        // Twenty twips make a point; Letter's 12240 × 15840 twips become 612 × 792 points. The
        // layout is always portrait with no margins because doc.paper already lies as the sheet
        // does and the items carry sheet positions.
        const QSizeF points = doc.paper / 20.0;
        writer.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                         QPageLayout::Portrait, QMarginsF()));
        QPainter painter;
        // Failing to open the painter on the writer raises a path or file access error.
        if (!painter.begin(&writer)) vb::raise(vb::err::PathFileAccess, QStringLiteral("Cannot write %1.").arg(path));
        FontCache fonts;
        const int count = int(doc.pages.size());
        for (int i = 0; i < count; ++i) {
            ReportPage(onPage, i, count);
            // Every page after the first opens a new PDF page before it is painted.
            if (i > 0) writer.newPage();
            PaintPage(painter, doc, i, fonts);
        }
        painter.end();
        ReportPage(onPage, count, count);
    }
    file.commit();
}

}  // namespace report
