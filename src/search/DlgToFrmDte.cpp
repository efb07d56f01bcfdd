/*
 * Asks for a from and a to date and time and hands them back through the dialog's fields.
 * Form_Load sets both dates to today, with times from 00:00 to 23:59. OK rejects a to date earlier
 * than the from date and keeps the dialog open. Otherwise it fills the display strings (FrmDte,
 * ToDte, FrmTme, ToTme, FrmDtTm, ToDtTm) and the values FrmValue and ToValue, clears bDteCancel
 * and closes. Cancel and the dialog's own close set bDteCancel and close, so a caller must check
 * bDteCancel before reading the values.
 */
#include "search/DlgToFrmDte.h"

#include "platform/core/UiServices.h"
#include "platform/format/Locale.h"
#include "platform/format/UserDates.h"
#include "platform/format/VbConvert.h"
#include "platform/format/VbFormat.h"
#include "platform/ui/FormWidgets.h"
#include "platform/ui/TypedDateEdit.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

DlgToFrmDte& DlgToFrmDte::instance() {
    static DlgToFrmDte form;
    return form;
}

QWidget* DlgToFrmDte::CreateWidget() {
    // Closing the window through its frame runs the same code as the Cancel button, so bDteCancel
    // is set on every way out except a valid OK.
    auto* dlg = vb::FixedDialog([this] { CancelButton_Click(); }, QStringLiteral("Set Date And Time"), 4755, 1680);
    const QFont bold = vb::BoldFont(QStringLiteral("Arial"), 9.75);
    Label2 = vb::Placed(new QLabel(QStringLiteral("From Date/Time:"), dlg), "Label2", 240, 120, 2655, 255);
    Label2->setFont(bold);
    Label1 = vb::Placed(new QLabel(QStringLiteral("To Date/Time:"), dlg), "Label1", 240, 960, 1815, 255);
    Label1->setFont(bold);

    // Both date boxes are built the same way and differ only in name and vertical position. Each
    // shows the locale's short date pattern and opens a calendar.
    auto dateEdit = [dlg](const char* name, int top) {
        auto* e = vb::Placed(new vb::TypedDateEdit(dlg), name, 240, top, 1335, 375);
        e->setCalendarPopup(true);
        e->setDisplayFormat(vb::Locale::shortDatePattern());
        return e;
    };
    // The time boxes sit to the right of their date boxes and show hours and minutes only, so a
    // user cannot enter seconds.
    auto timeEdit = [dlg](const char* name, int top) {
        auto* e = vb::Placed(new QTimeEdit(dlg), name, 1680, top, 1455, 375);
        e->setDisplayFormat(QStringLiteral("h:mm AP"));
        return e;
    };
    DTDteFrm = dateEdit("DTDteFrm", 360);
    DTFrmTime = timeEdit("DTFrmTime", 360);
    DTDteTo = dateEdit("DTDteTo", 1200);
    DTToTime = timeEdit("DTToTime", 1200);

    OKButton = vb::Placed(new QPushButton(QStringLiteral("OK"), dlg), "OKButton", 3360, 360, 1215, 375);
    OKButton->setDefault(true);
    CancelButton = vb::Placed(new QPushButton(QStringLiteral("Cancel"), dlg), "CancelButton", 3360, 1080, 1215, 375);

    // The tab order starts at OK, which Form_Load also focuses, so Enter accepts the default range
    // at once.
    vb::TabOrder({OKButton, DTDteFrm, DTFrmTime, DTDteTo, DTToTime, CancelButton});
    vb::OnClicked(OKButton, dlg, [this] { OKButton_Click(); });
    vb::OnClicked(CancelButton, dlg, [this] { CancelButton_Click(); });
    return dlg;
}

// The defaults cover the whole of today, from midnight to the last minute of the day.
void DlgToFrmDte::Form_Load() {
    DTDteFrm->setDate(QDate::currentDate());
    DTDteTo->setDate(QDate::currentDate());
    DTFrmTime->setTime(QTime(0, 0));
    DTToTime->setTime(QTime(23, 59));
    OKButton->setFocus();
}

// The short date strings are written before the order check, so after a refused range FrmDte and
// ToDte hold the rejected dates while bDteCancel is true.
void DlgToFrmDte::OKButton_Click() {
    const QDate from = DTDteFrm->date();
    const QDate to = DTDteTo->date();
    FrmDte = vb::showUserShortDate(from);
    ToDte = vb::showUserShortDate(to);
    // Only the dates are compared. The same day with a to time earlier than the from time passes
    // this check.
    if (to < from) {
        vb::MsgBox(QStringLiteral("To date cannot be before from Date, Please re-enter date "), vb::vbOKOnly,
                   QStringLiteral("Date Entry"));
        // The dialog stays open here, because neither done nor Unload runs, and the user can
        // correct the dates.
        bDteCancel = true;
        return;
    }
    // Any seconds are dropped, so both times are whole minutes before they are formatted and
    // combined.
    const QTime fromTime(DTFrmTime->time().hour(), DTFrmTime->time().minute());
    const QTime toTime(DTToTime->time().hour(), DTToTime->time().minute());
    FrmTme = vb::Format(fromTime, QStringLiteral("hh:mm AMPM"));
    ToTme = vb::Format(toTime, QStringLiteral("hh:mm AMPM"));
    FrmDtTm = FrmDte + QStringLiteral(" ") + FrmTme;
    ToDtTm = ToDte + QStringLiteral(" ") + ToTme;
    FrmValue = vb::makeDateTime(from, fromTime);
    // The to time takes in the whole of its minute.
    ToValue = vb::makeDateTime(to, toTime.addSecs(59));
    bDteCancel = false;
    // The modal result is set before the form unloads. Dialog() can be null, and then only Unload
    // runs.
    if (QDialog* dlg = Dialog()) dlg->done(QDialog::Accepted);
    Unload();
}

// Cancel never touches the date and time fields, so they keep whatever an earlier OK stored.
void DlgToFrmDte::CancelButton_Click() {
    bDteCancel = true;
    if (QDialog* dlg = Dialog()) dlg->done(QDialog::Rejected);
    Unload();
}
