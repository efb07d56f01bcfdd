// The search view's run and results: the search button hands the criteria to the engine and
// shows its outcome; the grid's columns, picking a row, the report button and the clear button.
#include "entry/EntryWidgets.h"
#include "platform/core/UiServices.h"
#include "platform/db/CauseMessage.h"
#include "platform/db/Connection.h"
#include "platform/db/ErrorMap.h"
#include "platform/format/FieldType.h"
#include "reports/frmReports.h"
#include "search/SearchEngine.h"
#include "search/SearchResultModel.h"
#include "search/frmSearch.h"
#include "shell/Module1.h"
#include "platform/ui/RefusedBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <limits>

namespace {

// The run's error boxes: the number, the description, then the procedure.
void showRunError(const vb::VbError& e) {
    // A lock or a full disk is named; what nobody can name keeps the three boxes.
    if (vb::ShowCause(e, QStringLiteral("the search was not run."), QStringLiteral("Search Results"))) return;
    // This is reached only when ShowCause could not name the cause.
    vb::ShowErrorPair(e);
    vb::MsgBox(QStringLiteral("error in cmdSearch_click Subroutine"));
}

}  // namespace

// One criterion is collected for each laid-out row, together with the And/Or options, the keyword
// boxes, the notes state and the sort. The engine then runs on a freshly opened connection. An
// exception from opening or running shows the error and leaves the view as it was.
void frmSearch::cmdSearch_Click() {
    if (!IsLoaded()) return;
    search::Criteria c;
    for (int i = 0; i < LayoutRows; ++i) {
        search::RowCriterion r;
        // The result of rowField is ignored, so a row without a definition passes an empty name
        // and type.
        rowField(i, r.name, r.type);
        r.checked = chfldSrch[size_t(i)]->isChecked();
        r.caption = chfldSrch[size_t(i)]->text();
        r.value = txtSrcFld[size_t(i)]->text();
        // With no operator selected (index -1), the operator is an empty string.
        r.op = cmbonum[size_t(i)]->currentIndex() >= 0 ? cmbonum[size_t(i)]->currentText() : QString();
        r.trueFalse = cmbSrchTF[size_t(i)]->currentText();
        r.hasRange = RowRange[size_t(i)].set;
        r.from = RowRange[size_t(i)].from;
        r.to = RowRange[size_t(i)].to;
        c.rows.push_back(r);
    }
    c.fieldAnd = AndOption->isChecked();
    c.keyAnd = OptKeyAnd->isChecked();
    for (const auto& box : txtKeySrch) c.keywordBoxes << box->text();
    c.hasNotes = bHasMemo;
    c.memoChecked = chkMemoSrch->isChecked();
    c.memoText = txtmemo->text();
    c.notesFlag = bMemoSrch;
    c.sort = cmboSort->currentText();
    // Index 0 of the sort box sets no sort type. Otherwise the type comes from the row whose field
    // name equals the sort text, and the last matching row wins.
    if (cmboSort->currentIndex() > 0) {
        for (int i = 0; i < LayoutRows; ++i) {
            QString name, type;
            if (rowField(i, name, type) && name == c.sort) c.sortType = type;
        }
    }
    c.keyWordCount = Module1::GetKeyWrdCount();

    search::Outcome o;
    try {
        db::Connection conn;
        conn.Open(Module1::DBConnStr);
        o = search::Run(conn, c);
        conn.Close();
    } catch (const vb::VbError& e) {
        showRunError(e);
        return;
    }
    // The options the run decided stay selected.
    if (o.fieldAnd) AndOption->setChecked(true);
    else OrOption->setChecked(true);
    if (o.keyAnd) OptKeyAnd->setChecked(true);
    else OptKeyOr->setChecked(true);
    // The notes flag takes the run's decision only while the notes box is ticked.
    if (c.memoChecked) bMemoSrch = o.notesOn;

    switch (o.kind) {
    case search::Outcome::Message:
        vb::MsgBox(o.prompt, o.style, o.title);
        // The row is bounds-checked before indexing, and the focus is moved only to a box that is
        // visible and enabled.
        if (o.focusRow >= 0 && o.focusRow < kRows) {
            QLineEdit* box = txtSrcFld[size_t(o.focusRow)];
            if (o.clearValue) box->clear();
            if (box->isVisible() && box->isEnabled()) vb::FocusRefused(box);
        }
        return;
    case search::Outcome::Failed:
        // The run rolled back: the previous result, its marks and SrchFlg stand.
        if (o.readOnly) vb::MsgBox(search::readOnlyText(o.error));
        else showRunError(o.error);
        return;
    case search::Outcome::Found:
    case search::Outcome::NotFound: break;
    }
    // SrchSQL is stored before the grid's query runs, for both found and not found. If SetQuery
    // then throws, SrchSQL already holds the new query while SrchFlg keeps its old value.
    Module1::SrchSQL = o.sql;
    try {
        model_->SetQuery(Module1::DBConnStr, o.sql);
    } catch (const vb::VbError& e) {
        showRunError(e);
        return;
    }
    if (o.kind == search::Outcome::Found) {
        grdSrchRes->show();
        Module1::SrchFlg = true;
        // FillGrdColNmes formats the columns and shows the grid again only if formatting succeeds.
        FillGrdColNmes(c.keyWordCount);
    } else {
        vb::MsgBox(o.prompt, o.style, o.title);
        Module1::SrchFlg = false;
        // A grid that was shown stays, now empty; its hidden columns stay hidden.
        if (!grdSrchRes->isHidden()) formatColumns();
    }
}

// NoKey is unused. The grid is hidden whenever SrchFlg is false, and it is shown only after
// formatColumns succeeds.
void frmSearch::FillGrdColNmes(int /*NoKey*/) {
    if (!IsLoaded()) return;
    if (!Module1::SrchFlg) {
        grdSrchRes->hide();
        return;
    }
    if (formatColumns()) grdSrchRes->show();
}

// Field definitions are walked from 1 to Count. Each one present in the result gets a display by
// its kind; text fields and other kinds keep the default. The listed columns are then hidden by
// name, ignoring case, and every other column is unhidden.
bool frmSearch::formatColumns() {
    try {
        const DBFldFunct& defs = Module1::EntryFields.DBFldFunct();
        for (int d = 1; d <= defs.Count(); ++d) {
            const QString name = defs.Item(d).FldName;
            const vb::FieldKind kind = vb::FieldType::parse(defs.Item(d).FldType).kind;
            const int column = model_->ColumnOf(name);
            // A definition with no column in the result is skipped.
            if (column < 0) continue;
            using D = SearchResultModel::Display;
            if (kind == vb::FieldKind::Integer) model_->SetDisplay(column, D::Integer);
            else if (kind == vb::FieldKind::Double) model_->SetDisplay(column, D::Double);
            else if (kind == vb::FieldKind::DateTime) model_->SetDisplay(column, D::Date);
            else if (kind == vb::FieldKind::Currency) model_->SetDisplay(column, D::Currency);
            else if (kind == vb::FieldKind::Boolean) model_->SetDisplay(column, D::Boolean);
        }
        static const QStringList hidden = {"SrchKey", "SrchInt", "RptFlg", "TolvaneID", "SrchMemo"};
        for (int col = 0; col < model_->columnCount(); ++col)
            grdSrchRes->setColumnHidden(col, hidden.contains(model_->FieldName(col), Qt::CaseInsensitive));
    } catch (const vb::VbError& e) {
        showRunError(e);
        return false;
    }
    return true;
}

// Rows outside the model and ids of 0 or less are ignored. An id of 2147483648 or more shows an
// overflow error instead of being narrowed to 32 bits.
void frmSearch::grdSrchRes_Click(int row) {
    if (!IsLoaded() || row < 0 || row >= model_->rowCount()) return;
    const qint64 id = model_->IdAt(row);
    if (id <= 0) return;   // no current record: nothing happens
    if (id > std::numeric_limits<int32_t>::max()) {
        vb::ShowErrorPair(vb::VbError(vb::err::Overflow, vb::describe(vb::err::Overflow)));
        return;
    }
    Module1::SetCurRecID(int32_t(id));
}

// The report view gets the result only when the grid is visible, has rows and a stored query
// exists. In every other case SrchFlg is cleared.
void frmSearch::cmdPrtRep_Click() {
    if (!IsLoaded()) return;
    // Only a result with records is handed on: an empty grid after "not found" hands nothing.
    if (!grdSrchRes->isHidden() && model_->rowCount() > 0 && !Module1::SrchSQL.isEmpty()) {
        Module1::SrchFlg = true;
        if (ViewHost* host = viewHost()) host->SelectTab(3);
        frmReports::instance().SetFocus();
    } else {
        Module1::SrchFlg = false;
    }
}

// The marks are cleared in the database first. If that fails, the error is shown and nothing on
// the view is reset. On success the rows are unticked, the true/false boxes hidden, the keyword
// boxes emptied, the notes area reset or hidden, SrchFlg cleared and the grid hidden.
void frmSearch::cmdClear_Click() {
    if (!IsLoaded()) return;
    try {
        db::Connection conn;
        conn.Open(Module1::DBConnStr);
        search::ClearMarks(conn);
        conn.Close();
    } catch (const vb::VbError& e) {
        // The marks are reset in one statement: refused, nothing changed.
        if (db::IsReadOnlyError(e)) vb::MsgBox(search::readOnlyText(e));
        else if (!vb::ShowCause(e, QStringLiteral("the marks were not cleared."), QStringLiteral("Search Results")))
            vb::ShowErrorPair(e);
        return;
    }
    const int n = Module1::CountDescFlds();
    // Only the first CountDescFlds rows are reset, capped at kRows. RowRange and the model's rows
    // are left as they are.
    for (int i = 0; i < n && i < kRows; ++i) {
        chfldSrch[size_t(i)]->setChecked(false);
        cmbSrchTF[size_t(i)]->hide();
    }
    for (auto& box : txtKeySrch) box->clear();
    if (bHasMemo) {
        chkMemoSrch->show();
        txtmemo->show();
        txtmemo->setText(QStringLiteral("Search For Text in Notes:"));
        chkMemoSrch->setChecked(false);
    } else {
        chkMemoSrch->hide();
        txtmemo->hide();
    }
    Module1::SrchFlg = false;
    grdSrchRes->hide();
}
