// Navigation through the records, the record counter, and the bound boxes following the current
// row.
#include "entry/DataInput.h"

#include "platform/db/LockWait.h"
#include "platform/format/YesNo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

// Index 0 to 3 moves to the first, previous, next or last record; any other index only stores the
// typed change. Each error is answered by its number.
void DataInput::cmdNegotiate_Click(int Index) {
    // Held for the whole click, so that under another program's lock the command waits once rather
    // than once per step.
    db::LockWait wait;
    try {
        db::Recordset& rs = adoUserTbl.Recordset();
        // What the user typed goes to the row first; the move stores it.
        PushBoundBoxes();
        switch (Index) {
        case 0: rs.MoveFirst(); break;
        case 1:
            rs.MovePrevious();
            // Stepping back from the first record leaves the set before its start; moving to the
            // first record keeps the view on a real row. The Eof check below does the same past
            // the last row.
            if (rs.Bof()) rs.MoveFirst();
            break;
        case 2:
            rs.MoveNext();
            if (rs.Eof()) rs.MoveLast();
            break;
        case 3: rs.MoveLast(); break;
        default: break;
        }
    } catch (const vb::VbError& e) {
        db::LockWait::Settle();
        using namespace vb::err;
        // Each recovery step reports its own error and lets the handler finish instead of throwing
        // out of the catch.
        auto recover = [](auto&& step) {
            try {
                step();
            } catch (const vb::VbError& inner) {
                vb::ShowErrorPair(inner);
            }
        };
        if (e.number == NoCurrentRecord) {
            vb::MsgBox(QStringLiteral("A Record Needs to be located before proceeding"));
        } else if (e.number == DB_E_NOTABLE) {
            // The set is queried again and returned to the row it stood on, through the bookmark
            // taken beforehand.
            recover([this] {
                db::Recordset& rs = adoUserTbl.Recordset();
                varBookmark = rs.Bookmark();
                rs.Requery();
                rs.SetBookmark(varBookmark);
            });
        } else if (e.number == DB_E_CANCELED) {
            // Here the set first steps one row on before the query, then goes back to the bookmark
            // taken before that step.
            recover([this] {
                db::Recordset& rs = adoUserTbl.Recordset();
                varBookmark = rs.Bookmark();
                rs.MoveNext();
                rs.Requery();
                rs.SetBookmark(varBookmark);
            });
        } else if (e.number == DB_E_ERRORSOCCURRED) {
            showSaveRefused(e);
        } else if (const bool unsaved = adoUserTbl.IsOpen() && adoUserTbl.Recordset().EditMode() != db::adEditNone;
                   e.number == E_FAIL_ && !refusalText(e, {}).isEmpty()) {
            // The edit the move stores first was refused (it stays in the view), or the row could
            // not be read: the view stays on the one it shows.
            vb::MsgBox(refusalText(e, unsaved ? QStringLiteral("Record was not saved.") : QStringLiteral("the record was not shown.")),
                       vb::vbOKOnly, unsaved ? QStringLiteral("Save Changes") : QStringLiteral("Ravelstow"));
        } else {
            vb::ShowErrorPair(e);
        }
    }
}

// Fills the counter, for example "Record: 3 of 10" from the absolute position and the count. An
// empty set shows "No Records Available", disables the record commands and empties the keyword
// list. In both cases the bound boxes then show the current row.
void DataInput::adoUserTbl_MoveComplete() {
    try {
        // Before the view is loaded, or after a load that left no record set, there is no counter
        // to fill.
        if (!IsLoaded() || !adoUserTbl.IsOpen()) return;
        db::Recordset& rs = adoUserTbl.Recordset();
        if (rs.RecordCount() > 0) {
            lblRecord->setText(QStringLiteral("Record: ") + QString::number(rs.AbsolutePosition()) + QStringLiteral(" of ") +
                               QString::number(rs.RecordCount()));
        } else {
            lblRecord->setText(QStringLiteral("No Records Available"));
            bool status = false;
            SetVisible(status);
            lstKeywrd->clear();
        }
        ShowCurrentRecord();
    } catch (const vb::VbError& e) {
        vb::ShowErrorPair(e);
    }
}

void DataInput::ShowCurrentRecord() {
    if (!IsLoaded()) return;
    // A closed set is passed as null to each bound box, and boxes whose widget is gone are
    // skipped.
    db::Recordset* rs = adoUserTbl.IsOpen() ? &adoUserTbl.Recordset() : nullptr;
    for (const auto& b : bound_)
        if (b->Alive()) b->Show(rs);
    showTrueFalseCombos();
}

void DataInput::showTrueFalseCombos() {
    // Each combo shows what its box holds (blank for a Null), without counting as a choice.
    for (int k = 0; k < intTFCount; ++k) {
        const int i = intTFFlds[size_t(k)];
        // Entries outside 1 to kRows, or rows lacking their combo or box, are passed over.
        if (i < 1 || i > kRows || !CmboTF[size_t(i)] || !flddata[size_t(i)]) continue;
        const auto b = vb::readYesNo(QStringView(flddata[size_t(i)]->text()));
        // A text read as true selects index 1 and false index 0. One read as neither gives -1,
        // which leaves the combo blank.
        const int index = b ? (*b ? 1 : 0) : -1;
        // Blocking the combo's signals keeps this change of index from reaching any of its
        // listeners.
        const QSignalBlocker block(CmboTF[size_t(i)]);
        CmboTF[size_t(i)]->setCurrentIndex(index);
    }
}
