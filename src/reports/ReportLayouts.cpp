/*
 * Builds report definitions for the user table. ChooseLayout picks a page layout from the column
 * count and SetLayoutFlags records it in Module1 flags. NewReport creates a report with set
 * section heights and a standard page footer. One of the Build*Rep functions then fills that
 * report through build, placing items by one of the Geometry constants: titles in the report
 * header, a caption per column in the page header, and a bound field or check box per column in
 * the detail. BuildReport runs these steps in that order. ActiveReport_ReportStart is hooked as
 * the report's start handler and reads the same Module1 flags to set paper, orientation and
 * margins, so the flags must be set before the report runs.
 */
#include "reports/ReportLayouts.h"

#include "platform/core/UiServices.h"
#include "platform/db/Connection.h"
#include "platform/format/FieldType.h"
#include "platform/format/UserDates.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportPainter.h"
#include "shell/Module1.h"

#include <QFontMetricsF>
#include <cmath>

using namespace report;

namespace {

// Where a layout puts things (twips).
struct Geometry {
    // Left edge of every title label. It is not applied when titleLeft0 is set.
    double titleLeft;
    double step;                // from one column to the next
    double captionWidth;
    double otherFieldWidth;     // fields of types without an output format
    double fieldOffset;         // data fields stand this far right of their caption
    // Distance from the last data column's position to the notes column.
    double notesStep;
    double notesCaptionWidth;
    // The widest the notes box may be; build cuts it to printWidth minus its left when printWidth
    // is known.
    double notesFieldWidth;
    // A positive value moves the footer's dtefld box to this left.
    double dateLeft;            // 0: where the template puts it
    // Matches the start handler's page: letter portrait is 12240 wide, so 720 margins on each side
    // leave 12240 − 1440 = 10800.
    double printWidth;          // between the page's margins (0: not known)
    double captionSize = 8;     // point size of the column captions
    bool titleLeft0 = false;    // the title labels keep the engine's default left
};

// With 7 columns the last column stands at 6 × 1530 = 9180 and the notes at 9180 + 1490 = 10670,
// so the notes box gets min(1440, 10800 − 10670) = 130.
constexpr Geometry kPortrait{2530, 1530, 1370, 1440, 0, 1490, 1090, 1440, 0, 12240 - 1440};
// Few columns get 1440 margins on each side, hence 12240 − 2880 = 9360. With 4 columns the notes
// stand at 3 × 2160 + 2160 = 8640 and get min(2100, 9360 − 8640) = 720.
constexpr Geometry kPortraitFew{2530, 2160, 2000, 2000, 0, 2160, 2000, 2100, 0, 12240 - 2880};
// The landscape data boxes stand 200 right of their captions: the notes start where the last
// box ends, so a value that fills its box never prints over a note.
constexpr Geometry kLandscape{5280, 1530, 1370, 1440, 200, 200 + 1440, 1090, 1440, 12560, 16560 - 1440};
// The wide layout prints on ledger paper 24480 across with 720 margins, leaving 23040. Its date
// box moves to 14400.
constexpr Geometry kLegal{8240, 1530, 1370, 1440, 0, 1690, 1440, 1540, 14400, 24480 - 1440};
// The older portrait form: one geometry for every column count.
constexpr Geometry kMain{0, 1300, 1440, 1440, 200, 1290, 1090, 1090, 0, 0, 9, true};

// The user's chosen family, size and boldness as one FontSpec, given to every data field and check
// box that build makes.
FontSpec reportFont(const ReportChoices& c) {
    FontSpec f;
    f.family = c.fontName;
    f.size = c.fontSize;
    f.bold = c.fontBold;
    return f;
}

// The height of a label's text wrapped within its width, in lines as the engine lays them out.
double wrappedHeight(const Control& l) {
    const QFont font = QtFont(l.font);
    const QFontMetricsF fm(font);
    // One line's height when the whole caption fits its width and holds no line break. Otherwise
    // the number of lines WrapLines breaks it into, times the line spacing: three wrapped lines
    // take 3 × lineSpacing.
    if (fm.horizontalAdvance(l.caption) <= l.width && !l.caption.contains(QLatin1Char('\n'))) return fm.height();
    return double(WrapLines(l.caption, font, l.width).size()) * fm.lineSpacing();
}

// Puts each non-empty title among the first four as a centred, italic, 16-point label, and
// underlines only the one at index 0. c.titles must hold at least four entries. With no filled
// title the report header is hidden instead.
void addTitles(ReportDefinition& r, const ReportChoices& c, const Geometry& g) {
    Section& header = r.section(SectionKind::ReportHeader);
    int filled = 0;
    for (const QString& t : c.titles)
        if (!t.isEmpty()) ++filled;
    if (filled == 0) {
        header.visible = false;
        return;
    }
    // top advances 450 only for each filled title past index 0, so when only the third title is
    // set it still sits at 450. moved holds the extra height of every wrapped title above the
    // current one.
    double top = 0, moved = 0;
    for (int i = 0; i < 4; ++i) {
        const QString& text = c.titles[size_t(i)];
        if (text.isEmpty()) continue;
        Control& l = header.Add(ControlKind::Label, QStringLiteral("RepTitle%1").arg(i));
        l.caption = text;
        l.multiLine = true;
        l.alignment = AlignCenter;
        l.height = 360;
        l.width = 4215;
        if (i > 0) top += 450;
        l.top = top + moved;
        if (!g.titleLeft0) l.left = g.titleLeft;
        l.font.family = c.fontName;
        l.font.size = 16;
        l.font.italic = true;
        l.font.bold = c.fontBold;
        l.font.underline = (i == 0);
        // A title that wraps takes the height of its lines; what follows moves down by as much.
        const double needed = wrappedHeight(l);
        if (needed > l.height) {
            moved += needed - l.height;
            l.height = needed;
        }
    }
    // The header grows by the total wrap growth so the last title still fits inside it.
    header.height += moved;
}

// A bold, centred caption 450 high at the top of its section, opaque white, with a 12 bottom
// border and a 6 top border. build uses it for the column captions and the Notes caption.
Control& addCaption(Section& s, const QString& name, const QString& caption, double left, double width,
                    const ReportChoices& c, double size) {
    Control& l = s.Add(ControlKind::Label, name);
    l.caption = caption;
    l.multiLine = true;
    l.alignment = AlignCenter;
    l.height = 450;
    l.width = width;
    l.top = 0;
    l.left = left;
    l.font.family = c.fontName;
    l.font.size = size;
    l.font.bold = true;
    l.opaque = true;
    l.backColor = 0xFFFFFF;
    l.borderBottom = 12;
    l.borderTop = 6;
    return l;
}

// maxSlot: only the boxes 1..maxSlot are looked at.
void build(ReportDefinition& r, const ReportChoices& c, const Geometry& g, const QString& sql, int maxSlot = 20) {
    r.title = QStringLiteral("User Table");
    r.databasePath = c.dbPath;
    r.sql = sql;
    addTitles(r, c, g);

    // The page header holds one caption per column and the detail holds one control per column,
    // both at the same x.
    Section& ph = r.section(SectionKind::PageHeader);
    ph.height = 820;
    ph.backColor = 0xFFFFFF;
    Section& detail = r.section(SectionKind::Detail);
    detail.height = 480;
    detail.backColor = 0xFFFFFF;

    const FontSpec font = reportFont(c);
    int x = 0;   // the column's position
    bool first = true;
    // Columns are placed in c.columns order, g.step apart, starting at 0. A column whose slot is
    // beyond maxSlot takes no place, so the next one closes the gap. With kPortrait the third
    // placed column stands at 2 × 1530 = 3060.
    for (const ReportColumn& col : c.columns) {
        if (col.slot > maxSlot) continue;
        if (!first) x += int(g.step);
        first = false;
        addCaption(ph, QStringLiteral("lbl") + col.fieldName, col.label, x, g.captionWidth, c, g.captionSize);
        // The field's type picks the detail control: a check box for Boolean, otherwise a text
        // field. Currency, Double and Integer text fields also get an output format.
        const vb::FieldKind kind = vb::FieldType::parse(col.fieldType).kind;
        if (kind == vb::FieldKind::Boolean) {
            Control& box = detail.Add(ControlKind::CheckBox, col.fieldName);
            box.alignment = AlignCenter;
            box.height = 270;
            box.top = 0;
            // The check box sits 320 right of the column's position and is 500 wide, in every
            // geometry.
            box.left = x + 320;
            box.width = 500;
            box.caption = QString();
            box.font = font;
            box.opaque = true;
            box.dataField = col.fieldName;
        } else {
            Control& f = detail.Add(ControlKind::Field, QStringLiteral("Rpt") + col.fieldName);
            f.height = 270;
            f.width = g.otherFieldWidth;
            f.alignment = AlignLeft;
            f.top = 0;
            // fieldOffset is 0 in the portrait and legal geometries and 200 in kLandscape and
            // kMain.
            f.left = x + g.fieldOffset;
            f.canGrow = true;
            if (kind == vb::FieldKind::Currency) {
                f.outputFormat = QStringLiteral("$#,##0.00");
                f.currency = true;
            }
            // The third section prints a stored zero, which the digit placeholders alone drop.
            else if (kind == vb::FieldKind::Double) f.outputFormat = QStringLiteral("####.000;;0.000");
            else if (kind == vb::FieldKind::Integer) f.outputFormat = QStringLiteral("#####;;0");
            // A field with an output format takes 1440 in every geometry. Text, dates, Decimal and
            // the other kinds keep otherFieldWidth.
            if (!f.outputFormat.isEmpty()) f.width = 1440;
            f.font = font;
            f.opaque = true;
            f.dataField = col.fieldName;
        }
    }

    // Only kLandscape (12560) and kLegal (14400) have dateLeft set, so only they move the dtefld
    // box that NewReport placed at 7560. If Find returns null, nothing is moved.
    if (g.dateLeft > 0)
        if (Control* date = r.section(SectionKind::PageFooter).Find(QStringLiteral("dtefld"))) date->left = g.dateLeft;

    // The notes column is added only when hasNotes and inclNotes are both set. It stands notesStep
    // right of the last data column and is bound to the fixed field name Memofld.
    if (c.hasNotes && c.inclNotes) {
        x += int(g.notesStep);
        addCaption(ph, QStringLiteral("lblMemo"), QStringLiteral("Notes"), x, g.notesCaptionWidth, c, 9);
        Control& f = detail.Add(ControlKind::Field, QStringLiteral("fldMemo"));
        f.height = 270;
        // The notes box ends at the page's right margin at the latest.
        f.width = g.printWidth > 0 ? std::min(g.notesFieldWidth, g.printWidth - x) : g.notesFieldWidth;
        f.top = 0;
        f.left = x;
        f.multiLine = true;
        f.canGrow = true;
        f.font = font;
        f.opaque = true;
        f.dataField = QStringLiteral("Memofld");
    }
}

}  // namespace

// 1–7 columns give portrait, with fewCols for 1–4. 8–10 give landscape and 11–12 give wide. Any
// other count, zero or above twelve among them, leaves layout at LayoutChoice's default;
// BuildReport returns no report when that is Refused.
LayoutChoice ChooseLayout(int columns) {
    LayoutChoice c;
    c.columns = columns;
    if (columns >= 1 && columns <= 7) {
        c.layout = ReportLayout::Portrait;
        c.fewCols = columns <= 4;
    } else if (columns >= 8 && columns <= 10) {
        c.layout = ReportLayout::Landscape;
    } else if (columns == 11 || columns == 12) {
        c.layout = ReportLayout::Wide;
    }
    return c;
}

// Sets each of the three layout flags from the choice. bRptFewCols is written only for portrait,
// so a landscape or wide report keeps its old value, which ActiveReport_ReportStart reads only in
// its portrait branch.
void SetLayoutFlags(const LayoutChoice& choice) {
    Module1::bRptWide = choice.layout == ReportLayout::Wide;
    Module1::bRptLandscape = choice.layout == ReportLayout::Landscape;
    Module1::bRptPortrait = choice.layout == ReportLayout::Portrait;
    if (choice.layout == ReportLayout::Portrait) Module1::bRptFewCols = choice.fewCols;
}

// Each report starts with five fixed section heights and a page footer reading "Page n Of m"
// beside a date and time box. build later changes the page header and detail heights and may move
// the date.
std::shared_ptr<ReportDefinition> NewReport() {
    auto r = std::make_shared<ReportDefinition>();
    r->section(SectionKind::ReportHeader).height = 2010;
    r->section(SectionKind::PageHeader).height = 60;
    r->section(SectionKind::Detail).height = 1470;
    r->section(SectionKind::PageFooter).height = 465;
    r->section(SectionKind::ReportFooter).height = 360;
    Section& footer = r->section(SectionKind::PageFooter);
    // Every footer control sits at top 90 and is 270 high; only left and width differ.
    auto place = [&](ControlKind kind, const char* name, double left, double width) -> Control& {
        Control& c = footer.Add(kind, QString::fromLatin1(name));
        c.left = left;
        c.top = 90;
        c.width = width;
        c.height = 270;
        return c;
    };
    // The number boxes hold five digits (99,999 pages) with a space's room on either side.
    place(ControlKind::Label, "lblPage", 90, 540).caption = QStringLiteral("Page");
    place(ControlKind::PageNumber, "txtPageNumber", 630, 570).alignment = AlignCenter;
    place(ControlKind::Label, "lblOf", 1230, 360).caption = QStringLiteral("Of");
    place(ControlKind::PageCount, "txtPageCount", 1590, 600).alignment = AlignCenter;
    // The expression =Now shows the time the report runs rather than a table value.
    Control& date = place(ControlKind::Field, "dtefld", 7560, 2250);
    date.dataField = QStringLiteral("=Now");
    date.outputFormat = vb::userDatePattern() + QStringLiteral(" h:mm AM/PM");   // the program's short date
    // The start handler chooses paper from the Module1 flags, so SetLayoutFlags must run before
    // the report starts.
    r->onReportStart = ActiveReport_ReportStart;
    return r;
}

void ActiveReport_ReportStart(ReportDefinition& report) {
    PageSetup& p = report.page;
    // m is the margin sum as the report arrives, and printWidth is taken from it before either
    // branch assigns new margins.
    const double m = p.leftMargin + p.rightMargin;
    const auto landscape = [&](double paperWidth, int paperSize) {
        p.printWidth = paperWidth - m;
        p.orientation = OrientLandscape;
        p.paperSize = paperSize;
        p.paperWidth = paperWidth;
        p.leftMargin = p.rightMargin = 720;
    };
    // Wide is checked before landscape and landscape before portrait. With no flag set the page
    // setup is left unchanged. Wide gives ledger paper 24480 across, in landscape, with 720
    // margins.
    if (Module1::bRptWide) {
        landscape(24480, PaperLedger);
    } else if (Module1::bRptLandscape) {
        landscape(16560, PaperLetter);
    } else if (Module1::bRptPortrait) {
        p.printWidth = 12240 - m;
        p.orientation = OrientPortrait;
        p.paperSize = PaperLetter;
        // 1440 is one inch; few columns get the wider margin that kPortraitFew's 9360 printWidth
        // assumes.
        p.leftMargin = p.rightMargin = Module1::bRptFewCols ? 1440 : 720;
    }
}

// All records: the user's sort if one is chosen, else TolvaneID order. Search results: the stored
// search SQL as it stands. Neither: the table with the user's sort if any. The sort field passes
// through Bracket before it is joined into the SQL.
QString ReportSource(const ReportChoices& c, ReportLayout layout) {
    const QString sorted = c.sortField.isEmpty() ? QString() : QStringLiteral(" Order by ") + db::Connection::Bracket(c.sortField);
    if (c.allRecords) {
        if (!sorted.isEmpty()) return QStringLiteral("Select * From UserTable") + sorted;
        // The two strings differ only in the case of "By".
        return layout == ReportLayout::Portrait ? QStringLiteral("Select * From UserTable Order by TolvaneID")
                                                : QStringLiteral("Select * From UserTable Order By TolvaneID");
    }
    if (c.searchResults) return c.searchSql;
    return QStringLiteral("Select * From UserTable") + sorted;
}

void BuildPortaitRep(ReportDefinition& report, const ReportChoices& choices) {
    // Reads bRptFewCols, so SetLayoutFlags must already have run for a portrait choice.
    build(report, choices, Module1::bRptFewCols ? kPortraitFew : kPortrait, ReportSource(choices, ReportLayout::Portrait));
}

void BuildLandscapeRep(ReportDefinition& report, const ReportChoices& choices) {
    build(report, choices, kLandscape, ReportSource(choices, ReportLayout::Landscape));
}

void BuildLegalRep(ReportDefinition& report, const ReportChoices& choices) {
    // The wide layout uses the kLegal geometry and the Wide query branch.
    build(report, choices, kLegal, ReportSource(choices, ReportLayout::Wide));
}

// Unlike ReportSource, search results win over everything, and with no sort chosen the table comes
// unordered.
QString MainReportSource(const ReportChoices& c) {
    if (c.searchResults) return c.searchSql;
    const QString sorted = c.sortField.isEmpty() ? QString() : QStringLiteral(" Order by ") + db::Connection::Bracket(c.sortField);
    return QStringLiteral("Select * From UserTable") + sorted;
}

void BuildMainRep(ReportDefinition& report, const ReportChoices& choices, int NoRptfld) {
    // NoRptfld becomes maxSlot, so columns in slots above it are left out of the report.
    build(report, choices, kMain, MainReportSource(choices), NoRptfld);
}

std::shared_ptr<ReportDefinition> BuildReport(const ReportChoices& choices) {
    const LayoutChoice layout = ChooseLayout(choices.ColumnCount());
    // A count outside 1–12 yields no report and leaves the Module1 flags untouched.
    if (layout.layout == ReportLayout::Refused) return nullptr;
    Module1::bRptWide = Module1::bRptLandscape = Module1::bRptPortrait = false;
    SetLayoutFlags(layout);
    auto r = NewReport();
    // Portrait reaches the default branch.
    switch (layout.layout) {
    case ReportLayout::Wide: BuildLegalRep(*r, choices); break;
    case ReportLayout::Landscape: BuildLandscapeRep(*r, choices); break;
    default: BuildPortaitRep(*r, choices); break;
    }
    return r;
}

// A printer error gets one fixed message. Any other error shows two boxes: its number first, then
// its description.
void ActiveReport_Error(int32_t number, const QString& description) {
    if (number == vb::err::PrinterError) {
        vb::MsgBox(QStringLiteral("A Printer Needs To Be Installed"), vb::vbOKOnly, QStringLiteral("Reports"));
        return;
    }
    vb::MsgBox(QString::number(number), vb::vbOKOnly, QStringLiteral("Reports"));
    vb::MsgBox(description, vb::vbOKOnly, QStringLiteral("Reports"));
}
