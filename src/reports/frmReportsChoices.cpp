// The reports view's choices: the field slots and their labels, the notes option, the record
// source, the report font, and the snapshot the outputs read.
#include "reports/ExportCommands.h"
#include "reports/frmReports.h"
#include "shell/Module1.h"
#include "platform/ui/RefusedBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

namespace {
// A search result the reports can use: the flag, and the search's final SELECT still stored.
bool searchResultPresent() { return Module1::SrchFlg && !Module1::SrchSQL.trimmed().isEmpty(); }
}  // namespace

// Returns the first CountDescFlds entries of the field list, by name and type. The loop also stops
// at the list's end, so a count larger than the list returns only the entries that exist. The list
// is 1-based.
QList<reports::ExportField> reports::DescriptionFields() {
    QList<ExportField> out;
    const DBFldFunct& list = Module1::EntryFields.DBFldFunct();
    const int n = Module1::CountDescFlds();
    for (int i = 1; i <= n && i <= list.Count(); ++i) out << ExportField{list.Item(i).FldName, list.Item(i).FldType};
    return out;
}

// Looks up the slot's entry in the current field list. It returns nullptr when the slot has no
// field, or when the entry number is beyond the list's present count.
const DBFlds* frmReports::SlotField(int k) const {
    const int entry = SlotEntry(k);
    if (entry <= 0) return nullptr;
    const DBFldFunct& fields = Module1::EntryFields.DBFldFunct();
    return entry <= fields.Count() ? &fields.Item(entry) : nullptr;
}

// Reads slotEntry_, which is indexed by slot number with element 0 unused. A slot outside
// 1..size-1 answers 0, so SlotField of an unknown slot is nullptr.
int frmReports::SlotEntry(int k) const { return k >= 1 && k < int(slotEntry_.size()) ? slotEntry_[size_t(k)] : 0; }

// False for any slot while the view is not loaded, and for a box that no longer exists, so the
// choices read as "nothing ticked" rather than failing.
bool frmReports::SlotTicked(int k) const {
    return IsLoaded() && k >= 1 && k <= kSlots && ChkRepLbl[size_t(k)] && ChkRepLbl[size_t(k)]->isChecked();
}

int frmReports::TickedCount() const {
    int t = 0;
    for (int k = 1; k <= kSlots; ++k)
        if (SlotTicked(k)) ++t;
    return t;
}

QString frmReports::SlotLabel(int k) const {
    return IsLoaded() && k >= 1 && k <= kSlots && txtRptLbl[size_t(k)] ? txtRptLbl[size_t(k)]->text() : QString();
}

QString frmReports::TitleLine(int i) const {
    return IsLoaded() && i >= 0 && i < 4 && RptText[size_t(i)] ? RptText[size_t(i)]->text() : QString();
}

// Entry 0 of the sort list is the "sort off" choice, so an index of 0 or below, or no selection at
// all, gives an empty sort field.
QString frmReports::SortField() const {
    if (!IsLoaded() || !cmboAllRecs || cmboAllRecs->currentIndex() <= 0) return {};
    return cmboAllRecs->currentText();
}

bool frmReports::SearchResultsChosen() const { return IsLoaded() && OptSrchRes && OptSrchRes->isChecked(); }

// When lblSurname is gone, the report falls back to Arial at 9 points.
QFont frmReports::ReportFont() const { return lblSurname ? lblSurname->font() : QFont(QStringLiteral("Arial"), 9); }

// Columns are gathered in slot order and keep their slot number. Unticked slots are skipped, so
// ticking slots 2 and 5 gives two columns numbered 2 and 5.
ReportChoices frmReports::Choices() const {
    ReportChoices c;
    for (int k = 1; k <= kSlots; ++k) {
        if (!SlotTicked(k)) continue;
        const DBFlds* f = SlotField(k);
        // A ticked box whose field has left the field list raises a subscript error here instead
        // of producing a column without a field.
        if (!f) vb::raise(vb::err::SubscriptRange, QStringLiteral("The field of box %1 is not in the field list.").arg(k));
        c.columns.push_back(ReportColumn{k, f->FldName, f->FldType, SlotLabel(k)});
    }
    for (int i = 0; i < 4; ++i) c.titles[size_t(i)] = TitleLine(i);
    c.inclNotes = bInclNotes;
    c.hasNotes = bHasNotes;
    c.allRecords = Module1::AllRecsFlg;
    c.searchResults = SearchResultsChosen();
    c.sortField = SortField();
    const QFont f = ReportFont();
    c.fontName = f.family();
    // pointSizeF is -1 for a font sized in pixels, and the snapshot then uses 9 points.
    c.fontSize = f.pointSizeF() > 0 ? f.pointSizeF() : 9;
    c.fontBold = f.bold();
    c.dbPath = Module1::CurrentDBPath;
    // The stored SELECT is passed on only while a search result exists, so a stale statement never
    // reaches the outputs.
    c.searchSql = searchResultPresent() ? Module1::SrchSQL : QString();
    return c;
}

// Ticking a box shows its label and resets the label's text to the field name, or to the box's own
// caption when the slot has no field. An edited label is therefore replaced when a box is unticked
// and ticked again.
void frmReports::ChkRepLbl_Click(int Index) {
    QLineEdit* label = txtRptLbl[size_t(Index)];
    if (ChkRepLbl[size_t(Index)]->isChecked()) {
        const DBFlds* f = SlotField(Index);
        label->show();
        label->raise();
        label->setEnabled(true);
        label->setText(f ? f->FldName : ChkRepLbl[size_t(Index)]->text());
    } else {
        label->hide();
        label->setEnabled(false);
    }
}

void frmReports::chkInclMemo_Click() { bInclNotes = chkInclMemo->isChecked(); }

// Removes every hyphen from the label, so "Post-Code" becomes "PostCode". The text is written back
// only when something was removed.
void frmReports::txtRptLbl_Validate(int Index) {
    QLineEdit* label = txtRptLbl[size_t(Index)];
    QString text = label->text();
    text.remove(QLatin1Char('-'));
    if (text != label->text()) label->setText(text);
}

// A label of 21 characters or more is refused with a message. Focus is sent back to the label
// later, not inside the focus-loss handler.
bool frmReports::txtRptLbl_LostFocus(int Index) {
    QLineEdit* label = txtRptLbl[size_t(Index)];
    if (label->text().size() <= 20) return true;
    vb::MsgBox(QStringLiteral("Report Labels Can Be 20 Characters or Less"), vb::vbOKOnly, QStringLiteral("Reports"));
    vb::FocusRefusedLater(label);
    return false;
}

// Setting the button in code does not run the view's own logic, so the click handler is called
// directly to update the flag and the sort list.
void frmReports::selectAllRecords() {
    OptAllRecs->setChecked(true);
    OptAllRecs_Click();
}

void frmReports::selectSearchResults() {
    OptSrchRes->setChecked(true);
    OptSrchRes_Click();
}

void frmReports::OptAllRecs_Click() {
    // The handler also runs when the button is turned off, and it then does nothing.
    if (!OptAllRecs->isChecked()) return;
    Module1::AllRecsFlg = true;
    OptSrchRes->setChecked(false);
    cmboAllRecs->setEnabled(true);
}

// Without a usable search result, the choice falls back to all records, which shows the message
// and then re-enables the sort list.
void frmReports::OptSrchRes_Click() {
    if (searchResultPresent()) {
        OptSrchRes->setChecked(true);
        OptAllRecs->setChecked(false);
        Module1::AllRecsFlg = false;
        cmboAllRecs->setEnabled(false);
    } else {
        vb::MsgBox(QStringLiteral("There Are No Current Search Results"), vb::vbOKOnly, QStringLiteral("Search Results"));
        selectAllRecords();
    }
}

// The font dialog opens with the current report font. CancelError is false, so cancelling does not
// raise an error. An empty name or a zero size from the dialog keeps the current family or size.
// The chosen font is stored on the hidden lblSurname, which ReportFont reads.
void frmReports::cmdRptFont_Click() {
    try {
        const QFont current = ReportFont();
        cmdlgFont.FontName = current.family();
        cmdlgFont.FontSize = current.pointSizeF();
        cmdlgFont.FontBold = current.bold();
        cmdlgFont.Flags = vb::cdlCFBoth;
        cmdlgFont.CancelError = false;
        cmdlgFont.ShowFont();
        QFont chosen(cmdlgFont.FontName.isEmpty() ? current.family() : cmdlgFont.FontName);
        chosen.setPointSizeF(cmdlgFont.FontSize > 0 ? cmdlgFont.FontSize : current.pointSizeF());
        chosen.setBold(cmdlgFont.FontBold);
        lblSurname->setFont(chosen);
    } catch (const vb::VbError& e) {
        vb::ShowErrorPair(e);
    }
}
