// The search view's criteria entry: ticking a row prepares the controls its field type needs,
// the value boxes check and reformat what is typed, the notes box switches the notes criterion,
// the file picker of file-path rows, and keywords dropped on the keyword boxes.
#include "entry/EntryWidgets.h"
#include "platform/core/Twips.h"
#include "platform/core/UiServices.h"
#include "platform/format/FieldType.h"
#include "platform/format/VbConvert.h"
#include "platform/format/VbFormat.h"
#include "platform/format/YesNo.h"
#include "platform/paths/AppPaths.h"
#include "search/DlgToFrmDte.h"
#include "platform/ui/ValidationGate.h"
#include "search/frmSearch.h"
#include "platform/ui/RefusedBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using vb::twipsToPx;

// Nothing happens when the view is not loaded or the row has no field definition. Otherwise the
// field's type picks the controls: text and number rows show or hide the value box, and number
// rows also show or hide the operator box. Currency rows simply follow the tick. Date/Time rows
// ask for a range, and Yes/No rows place a true/false box. Any other kind changes nothing.
void frmSearch::chfldSrch_Click(int Index) {
    QString name, type;
    if (!IsLoaded() || !rowField(Index, name, type)) return;
    QCheckBox* check = chfldSrch[size_t(Index)];
    QLineEdit* box = txtSrcFld[size_t(Index)];
    const bool ticked = check->isChecked();
    const vb::FieldType field = vb::FieldType::parse(type, name);
    if (field.kind == vb::FieldKind::Text) {
        if (ticked) {
            box->show();
            box->setEnabled(true);
            // A file-path box opens its picker once, here, rather than again from the focus event.
            pickerByCode_ = true;
            // The flag is raised only for the length of setFocus, so any focus handling that runs
            // inside this call can tell that the tick moved the focus.
            box->setFocus();
            pickerByCode_ = false;
            gate_->SetPending(box);
            // The picker is called directly only for file-path fields. txtSrcFld_GotFocus also
            // returns early unless the field name ends in "FP".
            if (field.filePath) txtSrcFld_GotFocus(Index);
        } else {
            box->hide();
            box->setEnabled(false);
        }
    } else if (field.isNumber()) {
        if (ticked) {
            box->show();
            // The box gets the same fixed width on every tick, whatever width it had before.
            box->resize(twipsToPx(1335), box->height());
            cmbonum[size_t(Index)]->show();
            box->setEnabled(true);
        } else {
            box->hide();
            box->setEnabled(false);
            cmbonum[size_t(Index)]->hide();
        }
    } else if (field.kind == vb::FieldKind::Currency) {
        box->setVisible(ticked);
        box->setEnabled(ticked);
    } else if (field.kind == vb::FieldKind::DateTime) {
        // Unticking only hides the box. RowRange keeps its last range, and cmdSearch_Click still
        // passes that range with the row marked unticked.
        if (!ticked) {
            box->hide();
            return;
        }
        DlgToFrmDte& dlg = DlgToFrmDte::instance();
        dlg.ShowModal();
        if (dlg.bDteCancel) {
            check->setChecked(false);   // handled as an untick: the box is hidden
            return;
        }
        box->show();
        // Under the row's check box, inside the frame as the other boxes are.
        box->setGeometry(twipsToPx(Index < 10 ? 360 : 4200), box->y(), twipsToPx(3555), box->height());
        // The box shows the dialog's two texts joined by " - ", for example "from - to".
        box->setText(dlg.FrmDtTm + QStringLiteral(" - ") + dlg.ToDtTm);
        // The box is disabled so its text cannot be edited. A new range comes only from unticking
        // and ticking again.
        box->setEnabled(false);
        // Each row keeps the range it was ticked with.
        RowRange[size_t(Index)] = {true, dlg.FrmValue, dlg.ToValue};
    } else if (field.kind == vb::FieldKind::Boolean) {
        // Ticking leaves the value box as it is and shows only the true/false box. Unticking hides
        // both.
        QComboBox* tf = cmbSrchTF[size_t(Index)];
        if (ticked) {
            // In the frame's coordinates, less only the frame's top offset.
            tf->move(box->x(), box->y() - twipsToPx(840));
            tf->show();
            // Each tick starts the true/false box at its first entry.
            tf->setCurrentIndex(0);
        } else {
            box->hide();
            box->setEnabled(false);
            tf->hide();
        }
    }
}

// bMemoSrch mirrors the check box. Ticking empties the notes box for typing, and unticking
// disables it and puts back the prompt text.
void frmSearch::chkMemoSrch_Click() {
    if (!IsLoaded()) return;
    if (chkMemoSrch->isChecked()) {
        bMemoSrch = true;
        txtmemo->setEnabled(true);
        txtmemo->setFocus();
        txtmemo->clear();
    } else {
        bMemoSrch = false;
        txtmemo->setEnabled(false);
        txtmemo->setText(QStringLiteral("Search For Text in Notes"));
    }
}

// Runs only for rows whose field name ends in "FP". CancelError makes a cancelled picker throw
// CancelError, which is swallowed here; any other error is shown. An empty file name shows a
// message and leaves the box unchanged.
void frmSearch::txtSrcFld_GotFocus(int Index) {
    QString name, type;
    if (!IsLoaded() || !rowField(Index, name, type) || !name.endsWith(QLatin1String("FP"))) return;
    try {
        vb::CommonDialog dlg;
        dlg.CancelError = true;
        dlg.Flags = vb::cdlOFNHideReadOnly;
        dlg.DialogTitle = QStringLiteral("Select File ");
        dlg.InitDir = vb::programFolder();
        dlg.Filter = QStringLiteral("All Files (*.*)|*.*|mdb Files|*.mdb");
        dlg.FilterIndex = 2;
        dlg.ShowOpen();
        if (dlg.FileName.isEmpty()) vb::MsgBox(QStringLiteral("Filename cannot be Blank"));
        else txtSrcFld[size_t(Index)]->setText(dlg.FileName);
    } catch (const vb::VbError& e) {
        if (e.number != vb::err::CancelError) vb::ShowErrorPair(e);
    }
}

// The value is checked by field type. Number and currency rows reformat an accepted value; an
// empty box unticks the row and is accepted. Text and Date/Time rows accept anything.
bool frmSearch::txtSrcFld_Validate(int Index) {
    QString name, type;
    if (!IsLoaded() || !rowField(Index, name, type)) return false;
    QLineEdit* box = txtSrcFld[size_t(Index)];
    const QString text = box->text();
    // A refusal shows the message, empties the box and keeps the focus by returning true. If the
    // empty box is left again, number and currency rows take the empty path and untick the row.
    auto refuse = [box](const QString& prompt, const QString& title) {
        vb::MsgBox(prompt, vb::vbOKOnly, title);
        box->clear();
        vb::FocusRefused(box);
        return true;
    };
    const vb::FieldType field = vb::FieldType::parse(type, name);
    if (field.isNumber()) {
        if (text.isEmpty()) {
            chfldSrch[size_t(Index)]->setChecked(false);
            return false;
        }
        // A text that is not a number, such as "12a", is refused.
        const auto number = vb::parseNumber(text);
        if (!number) return refuse(QStringLiteral("This is a numeric field, please enter all numbers"), QStringLiteral("Ravelstow Search"));
        QString pattern = QStringLiteral("0");
        if (field.kind == vb::FieldKind::Double) pattern = QStringLiteral("0###.000");
        else if (field.kind == vb::FieldKind::Decimal) {
            // The pattern has one zero per scale place: a scale of 2 gives "0.00", and a scale of
            // 0 or less gives "0".
            const int places = field.scale;
            pattern = places > 0 ? QStringLiteral("0.") + QString(places, QLatin1Char('0')) : QStringLiteral("0");
        }
        box->setText(vb::Format(*number, pattern));
        return false;
    }
    if (field.kind == vb::FieldKind::Currency) {
        if (text.isEmpty()) {
            chfldSrch[size_t(Index)]->setChecked(false);
            box->clear();
            return false;
        }
        const auto number = vb::parseNumber(text);
        if (!number) return refuse(QStringLiteral("This is a Currency field, please enter a monetary value"), QStringLiteral("Ravelstow"));
        box->setText(vb::Format(*number, QStringLiteral("$ ###0.00")));
        return false;
    }
    if (field.kind == vb::FieldKind::Boolean) {
        // Any text readYesNo accepts passes unchanged, and an empty box goes through the same
        // test.
        if (vb::readYesNo(QStringView(text))) return false;
        return refuse(QStringLiteral("Please Enter True or False for Value"), QStringLiteral("Ravelstow"));
    }
    return false;
}

bool frmSearch::txtKeySrch_OLEDragDrop(int Index, const QMimeData* data) {
    // The index check guards the vector of ten boxes. Whether the dropped data is taken is up to
    // the box's DropText.
    if (!IsLoaded() || Index < 0 || Index >= kKeyBoxes) return false;
    return txtKeySrch[size_t(Index)]->DropText(data);
}
