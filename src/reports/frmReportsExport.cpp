// The PDF, HTML and rich-text exports of the report.
#include "platform/db/CauseMessage.h"
#include "platform/fs/FileSystem.h"
#include "platform/office/ExportFolder.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportWriters.h"
#include "reports/ReportLayouts.h"
#include "reports/ReportProgress.h"
#include "reports/frmReports.h"
#include "shell/Module1.h"

#include <QFileInfo>
#include <QToolButton>

namespace {

// The kind is an index into kTexts, and it also selects the button (kindButton) and the writer
// used in exportFile.
enum Kind { Pdf = 0, Html = 1, Rtf = 2 };

struct KindTexts {
    const char* title;
    const char* filter;
    const char* question;
    const char* questionTitle;
    const char* errorTitle;   // title of the click handler's description box
    const char* extension;    // added to a name typed without one
};

// The entries must stay in the order of Kind: PDF, HTML, then rich text.
const KindTexts kTexts[3] = {
    {"Enter PDF FileName", "All Files (*.*)|*.*|pdf Files(*.pdf)|*.pdf", "Overwrite PDF File?", "PDF File already Exists.",
     "Ravelstow", "pdf"},
    {"Enter HTML FileName", "All Files (*.*)|*.*|html Files(*.html)|*.html", "Overwrite HTML File?",
     "HTML File already Exists.", "HTML Error", "html"},
    {"Enter Text FileName", "All Files (*.*)|*.*|rtf Files(*.rtf)|*.rtf", "Overwrite Text File?", "Text File already Exists.",
     "Ravelstow", "rtf"},
};

// The messages for a missing export component (errors 327 and 429).
void showMissing(int kind, int32_t number) {
    // For PDF, the component-missing error and the cannot-create error get different messages.
    // Both errors give one shared message for HTML and rich text.
    if (kind == Pdf && number == vb::err::ComponentMissing)
        vb::MsgBox(QStringLiteral("Adobe Needs To Installed Exporting A Report To PDF File"), vb::vbOKOnly, QStringLiteral("Adobe"));
    else if (kind == Pdf)
        vb::MsgBox(QStringLiteral("Adobe Object Needs To Be Installed Before Exporting A Report."), vb::vbOKOnly,
                   QStringLiteral("Adobe Object"));
    else
        vb::MsgBox(QStringLiteral("Export Object Needs To Be Installed Before Exporting A Report."), vb::vbOKOnly,
                   QStringLiteral("Export Object"));
}

}  // namespace

// Any kind other than Pdf or Html maps to the rich-text button.
static QToolButton* kindButton(frmReports& v, int kind) {
    return kind == Pdf ? v.OptPDF.data() : kind == Html ? v.OptHTML.data() : v.OptTxt.data();
}

void frmReports::OptPDF_Click() { exportClick(Pdf); }
void frmReports::OptHTML_Click() { exportClick(Html); }
void frmReports::OptTxt_Click() { exportClick(Rtf); }
// The public exports write only when their kind's button is already down, because exportFile
// checks that button. Otherwise they return with no file written.
void frmReports::ExportPDF(const QString& strPDName) { exportFile(Pdf, strPDName); }
void frmReports::ExportHTML(const QString& strHTMNme) { exportFile(Html, strHTMNme); }
void frmReports::ExportTXT(const QString& strTXTName) { exportFile(Rtf, strTXTName); }

// Holds the kind's button down for the whole export and releases it on every way out. It checks
// the ticked fields and the column limit first, then asks for a file name, refuses the open
// database and confirms an overwrite before exportFile writes.
void frmReports::exportClick(int kind) {
    const KindTexts& tx = kTexts[kind];
    QPointer<QToolButton> button = kindButton(*this, kind);
    if (button) button->setChecked(true);
    // Releasing can run twice on the early returns, once there and once at the end; unchecking a
    // button that is already up changes nothing.
    auto release = [&] {
        if (button) button->setChecked(false);
    };
    try {
        if (TickedCount() == 0) {
            vb::MsgBox(QStringLiteral("At Least One Report Field Must Be checked To Run a Report"), vb::vbOKOnly,
                       QStringLiteral("Reports"));
            release();
            return;
        }
        // More than 12 columns is refused before a file is asked for (and before any file is touched).
        if (ChooseLayout(TickedCount() + (bInclNotes && bHasNotes ? 1 : 0)).layout == ReportLayout::Refused) {
            // The column count includes a notes column only when notes are both chosen and
            // present. For example, 12 ticked fields with notes make 13 columns and are refused.
            vb::MsgBox(QStringLiteral("Maximum Number of Fields Included in a Report Cannot Exceed 12."), vb::vbOKOnly,
                       QStringLiteral("Reports"));
            release();
            return;
        }
        // With CancelError set, cancelling the save dialog raises CancelError, which the handler
        // below swallows without a message.
        rptDialog.CancelError = true;
        rptDialog.Flags = vb::cdlOFNHideReadOnly;
        rptDialog.DialogTitle = QString::fromLatin1(tx.title);
        // The user's files go where the other exports go, not into the program's own folder.
        rptDialog.InitDir = vb::reportFolder();
        rptDialog.FileName.clear();
        rptDialog.Filter = QString::fromLatin1(tx.filter);
        // Index 2 selects the second filter pair, so the dialog opens on the report type's own
        // files rather than on all files.
        rptDialog.FilterIndex = 2;
        rptDialog.ShowSave();
        // A name typed without an extension gets the report type's, so the file opens in its program.
        const QString name = vb::WithExtension(rptDialog.FileName, QLatin1String(tx.extension));
        // An empty name here means the dialog returned without a file. The user is told, and
        // nothing is written.
        if (!name.isEmpty()) {
            if (vb::SamePath(name, Module1::CurrentDBPath)) {
                vb::MsgBox(QStringLiteral("The open database cannot be replaced by a report."), vb::vbOKOnly,
                           QStringLiteral("Reports"));
                release();
                return;
            }
            if (QFileInfo::exists(name)) {
                if (vb::MsgBox(QString::fromLatin1(tx.question), vb::vbOKCancel, QString::fromLatin1(tx.questionTitle)) ==
                    vb::vbCancel) {
                    release();
                    return;
                }
                // The old file stays until the new one is complete: the writers replace it then.
            }
            // The folder is remembered only when a file was actually written, so a failed or
            // cancelled export does not move the next dialog's start folder.
            if (exportFile(kind, name)) vb::rememberReportFolder(name);
        } else {
            vb::MsgBox(QStringLiteral("Please enter a filename or cancel from routine"));
        }
    } catch (const vb::VbError& e) {
        // Any error other than a cancel shows two boxes: the error number, then its description
        // under the kind's error title.
        if (e.number != vb::err::CancelError) {
            vb::MsgBox(QString::number(e.number), vb::vbOKOnly, QStringLiteral("Ravelstow"));
            vb::MsgBox(e.description, vb::vbOKOnly, QString::fromLatin1(tx.errorTitle));
        }
    }
    release();
}

// Builds the definition, lays it out under a progress window, then hands the pages to the kind's
// writer. It returns true only when a writer ran. A refused layout, a cancel, an empty report or
// an error all return false and release the button.
bool frmReports::exportFile(int kind, const QString& path) {
    QPointer<QToolButton> button = kindButton(*this, kind);
    bool written = false;
    try {
        if (!buildReport(true)) {
            if (button) button->setChecked(false);
            return false;
        }
        // When the button is up, as in a direct call of ExportPDF and its kin with no click first,
        // nothing is laid out or written.
        if (button && button->isChecked()) {
            // Cancel is read until the new file takes the old one's place; then the window goes.
            std::optional<ReportProgress> progress;
            if (!runReport(progress, true)) {
                if (button) button->setChecked(false);
                return false;
            }
            // A layout with no pages writes no file, and the result stays false.
            if (!RptObj->pages.empty()) {
                // The progress window was opened by runReport, so forwarding the writer's page
                // counts to it is valid here.
                const report::PageProgress onPage = [&](int done, int pages) { progress->page(done, pages); };
                switch (kind) {
                case Pdf: report::WritePdf(*RptObj, path, onPage); break;
                case Html: report::WriteHtml(*RptObj, path, onPage); break;
                default: report::WriteRtf(*RptObj, path, onPage); break;
                }
                written = true;
            }
        }
        if (button) button->setChecked(false);
    } catch (const ReportCancelled&) {
        if (button) button->setChecked(false);   // the file was not written; an old one stays
    } catch (const vb::VbError& e) {
        // A missing or uncreatable export component gets its kind's install message. Other errors
        // go to the cause message, or to the plain error pair when no cause is known.
        if (e.number == vb::err::ComponentMissing || e.number == vb::err::CantCreateObject) showMissing(kind, e.number);
        else if (!vb::ShowCause(e, QStringLiteral("the report was not written."), QStringLiteral("Reports")))
            vb::ShowErrorPair(e);
    }
    return written;
}
