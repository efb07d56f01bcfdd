#include "platform/fs/ReplacingFile.h"
#include "platform/report/ReportTable.h"
#include "platform/report/ReportWriters.h"

#include <QStringBuilder>
#include <QTextBoundaryFinder>
#include <cmath>

namespace report {

namespace {

bool blank(QChar ch) { return ch == QLatin1Char(' ') || ch == QLatin1Char('\t'); }

bool lineBreak(QChar ch) { return ch == QLatin1Char('\r') || ch == QLatin1Char('\n') || ch == QChar::LineSeparator; }

// Text as HTML: markup characters as references, line breaks as <br/>, and a <wbr/> before each
// index of `breaks`. Every character of the text stands in the file and nothing else. Blanks keep
// their place: browsers by the style sheet (white-space: pre-wrap); word processors fold literal
// white space, but not character references, so a tab, and a blank beside another blank or at a
// line's end, is written as one.
QString escaped(const QString& text, const std::vector<int>& breaks = {}) {
    QString out;
    out.reserve(text.size() + 8);
    size_t next = 0;
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        while (next < breaks.size() && breaks[next] <= i) {
            if (breaks[next] == i) out += QLatin1String("<wbr/>");
            ++next;
        }
        const QChar ch = text[i];
        switch (ch.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        case '\t': out += QLatin1String("&#9;"); break;
        case ' ': {
            const bool alone = i > 0 && i + 1 < n && !blank(text[i - 1]) && !lineBreak(text[i - 1]) && !blank(text[i + 1]) &&
                               !lineBreak(text[i + 1]);
            out += alone ? QLatin1String(" ") : QLatin1String("&#32;");
            break;
        }
        case '\r':
            if (i + 1 < n && text[i + 1] == QLatin1Char('\n')) ++i;
            out += QLatin1String("<br/>");
            break;
        case '\n':
        case 0x2028: out += QLatin1String("<br/>"); break;
        default: out += ch;
        }
    }
    return out;
}

// Word processors drop the first blank of a paragraph, even as a reference, except in
// preformatted text: a text with a line that starts with a blank stands in a <pre>.
bool needsPre(const QString& text) {
    for (int i = 0; i < int(text.size()); ++i)
        if (text[i] == QLatin1Char(' ') && (i == 0 || lineBreak(text[i - 1]))) return true;
    return false;
}

QString pt(double twips) { return QString::number(twips / 20.0, 'f', 1) + QLatin1String("pt"); }

QString px(double twips) { return QString::number(std::lround(twips / 15.0)); }

QString fontCss(const FontSpec& f) {
    QString family = f.family;
    family.remove(QLatin1Char('"')).remove(QLatin1Char(';')).remove(QLatin1Char('<')).remove(QLatin1Char('>'));
    return QStringLiteral("font-family:'%1',sans-serif;font-size:%2pt;font-weight:%3;font-style:%4;%5")
        .arg(family.remove(QLatin1Char('\'')))
        .arg(f.size)
        .arg(f.bold ? QLatin1String("bold") : QLatin1String("normal"))
        .arg(f.italic ? QLatin1String("italic") : QLatin1String("normal"))
        .arg(f.underline ? QLatin1String("text-decoration:underline;") : QString());
}

QString alignCss(int a) {
    return a == AlignCenter ? QStringLiteral("center") : a == AlignRight ? QStringLiteral("right") : QStringLiteral("left");
}

// An item's printed text, escaped: the value as it is stored, wrapped in its cell by the browser
// or the word processor. Where the program's layout breaks a word (at a place that is no line
// break opportunity), a <wbr/> lets the word wrap there too; it adds no character.
QString wrapped(const Item& item) {
    const QString text = PrintedText(item);
    std::vector<int> inside;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    for (int at : WrapBreaks(item)) {
        breaks.setPosition(at);
        if (!breaks.isAtBoundary()) inside.push_back(at);
    }
    return escaped(text, inside);
}

// An item's text in a cell; `style` its font: a <pre> when the text needs one, else a span (none
// for the cell's first item, whose style stands on the cell).
// afterBlock: the item follows a <pre>, which ends its line already.
QString itemHtml(const Item& item, const QString& style, bool first, bool afterBlock = false) {
    if (needsPre(PrintedText(item)))
        return QLatin1String("<pre style=\"") % style % QLatin1String("\">") % wrapped(item) % QLatin1String("</pre>");
    if (first) return wrapped(item);
    return (afterBlock ? QLatin1String("") : QLatin1String("<br/>")) % QLatin1String("<span style=\"") % style % QLatin1String("\">") %
           wrapped(item) % QLatin1String("</span>");
}

FontSpec fontOf(const Item* it) { return it && it->control ? it->control->font : FontSpec(); }

// One table cell: the style of its first item on the cell, further items on lines of their own.
// (A block element in each cell, such as a div, makes word processors import the file very slowly.)
// height: the row's height, given on its first cell.
QString cellHtml(const std::vector<const Item*>& cell, const QString& height = {}) {
    if (cell.empty()) return QLatin1String("<td") % height % QLatin1String("></td>");
    const Item* first = cell.front();
    QString h = QLatin1String("<td") % height % QLatin1String(" style=\"") % fontCss(fontOf(first)) % QLatin1String("text-align:") %
                alignCss(first->control ? first->control->alignment : 0) % QLatin1String("\">") %
                itemHtml(*first, fontCss(fontOf(first)), true);
    for (size_t i = 1; i < cell.size(); ++i)
        h += itemHtml(*cell[i], fontCss(fontOf(cell[i])), false, needsPre(PrintedText(*cell[i - 1])));
    return h + QLatin1String("</td>");
}

}  // namespace

bool WriteHtml(const Document& doc, QIODevice& out, const PageProgress& onPage) {
    QString h = QLatin1String("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\"/>\n<title>") % escaped(doc.title) %
         QLatin1String("</title>\n<style>\n") %
         // The paper and margins of the report's layout, for printing from a browser.
         QStringLiteral("@page { size: %1 %2; margin: %3 %4 %5 %6; }\n")
             .arg(pt(doc.paper.width()), pt(doc.paper.height()), pt(doc.topMargin), pt(doc.rightMargin),
                  pt(doc.bottomMargin), pt(doc.leftMargin)) %
         QLatin1String("body { background: #ffffff; color: #000000; }\n"
                       // Word processors give a cell's paragraphs the spacing of body text.
                       "td { margin-top: 0cm; margin-bottom: 0cm; }\n"
                       "div.page { margin-bottom: 24pt; }\n"
                       "div.page + div.page { page-break-before: always; }\n"
                       "table.report { border-collapse: collapse; table-layout: fixed; }\n"
                       "table.report td { vertical-align: top; padding: 0 2pt; overflow-wrap: anywhere; word-wrap: break-word; white-space: pre-wrap; }\n"
                       "table.report tr.caption td { border-top: 3px double #000000; border-bottom: 5px double #000000; }\n"
                       "table.titles { width: 100%; border-collapse: collapse; table-layout: fixed; margin: 0 0 4pt 0; }\n"
                       "td.title { text-align: center; padding: 0 0 4pt 0; overflow-wrap: anywhere; word-wrap: break-word; white-space: pre-wrap; }\n"
                       "td pre { margin: 0; white-space: pre-wrap; }\n"
                       "p.footer { margin-top: 12pt; margin-bottom: 0cm; }\n"
                       "</style>\n</head>\n<body>\n");
    const int count = int(doc.pages.size());
    for (int p = 0; p < count; ++p) {
        if (!WriteBytes(out, h.toUtf8())) return false;
        h.clear();
        ReportPage(onPage, p, count);
        const PageTable t = TableOf(doc.pages[size_t(p)]);
        h += QStringLiteral("<div class=\"page\" id=\"page%1\">\n").arg(p + 1);
        // A page after the first starts on a new sheet; the break stands on its first table.
        bool pageBreak = p > 0;
        // The title lines stand in a table of their own: a word processor drops a paragraph that
        // opens the document, and leaves the first page blank.
        if (!t.titles.empty()) {
            h += QLatin1String("<table class=\"titles\" width=\"100%\"") %
                 (pageBreak ? QLatin1String(" style=\"page-break-before:always\"") : QLatin1String("")) % QLatin1String(">\n");
            pageBreak = false;
            for (const Item* it : t.titles)
                h += QLatin1String("<tr><td class=\"title\" align=\"center\" style=\"") % fontCss(fontOf(it)) %
                     QLatin1String("\">") % itemHtml(*it, fontCss(fontOf(it)), true) % QLatin1String("</td></tr>\n");
            h += QLatin1String("</table>\n");
        }
        double width = 0;
        for (size_t c = 0; c < t.columnLeft.size(); ++c) width += t.columnRight[c] - t.columnLeft[c];
        // Widths also as attributes (pixels), which word processors read where they skip the style.
        // So do the rows' heights, with no cell padding or spacing of the word processor's own: a
        // row is as tall as in the program's layout (or taller only when its text needs it), and
        // the page holds the program's rows.
        if (!t.rows.empty()) {
            h += QLatin1String("<table class=\"report\" cellpadding=\"0\" cellspacing=\"0\" width=\"") % px(width) %
                 QLatin1String("\" style=\"") % (pageBreak ? QLatin1String("page-break-before:always;") : QLatin1String("")) %
                 QLatin1String("width:") % pt(width) % QLatin1String("\">\n<colgroup>");
            for (size_t c = 0; c < t.columnLeft.size(); ++c)
                h += QLatin1String("<col width=\"") % px(t.columnRight[c] - t.columnLeft[c]) % QLatin1String("\" style=\"width:") %
                     pt(t.columnRight[c] - t.columnLeft[c]) % QLatin1String("\"/>");
            h += QLatin1String("</colgroup>\n");
            for (const PageTable::Row& row : t.rows) {
                h += row.section == SectionKind::PageHeader ? QLatin1String("<tr class=\"caption\" valign=\"top\">")
                                                             : QLatin1String("<tr valign=\"top\">");
                const QString height = QStringLiteral(" height=\"%1\"").arg(int(std::floor(row.height / 15.0)));
                for (size_t c = 0; c < row.cells.size(); ++c) h += cellHtml(row.cells[c], c == 0 ? height : QString());
                h += QLatin1String("</tr>\n");
            }
            h += QLatin1String("</table>\n");
        }
        h += QLatin1String("<p class=\"footer\" style=\"") % fontCss(fontOf(t.footer.empty() ? nullptr : t.footer.front())) %
             QLatin1String("\">");
        QStringList parts;
        for (const Item* it : t.footer) parts << escaped(PrintedText(*it));
        h += parts.join(QLatin1Char(' ')) % QLatin1String("</p>\n</div>\n");
    }
    h += QLatin1String("</body>\n</html>\n");
    if (!WriteBytes(out, h.toUtf8())) return false;
    ReportPage(onPage, count, count);
    return true;
}

void WriteHtml(const Document& doc, const QString& path, const PageProgress& onPage) {
    vb::ReplacingFile file(path);
    WriteHtml(doc, file, onPage);   // a failed write is raised by the commit
    file.commit();
}

}  // namespace report
