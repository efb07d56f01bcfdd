// The reports view's "Export To Excel" button: the spreadsheet export.
#include "platform/core/UiServices.h"
#include "platform/db/CauseMessage.h"
#include "platform/db/Connection.h"
#include "platform/shellexec/ShellExecute.h"
#include "platform/ui/ProgressBox.h"
#include "reports/ExportCommands.h"
#include "reports/ExportTexts.h"
#include "reports/FieldChoiceDialog.h"
#include "reports/SpreadsheetExport.h"
#include "reports/frmReports.h"
#include "shell/Module1.h"

#include <QDir>
#include <QToolButton>

namespace reports {

// Shows the export dialog modally, then reads the choices it leaves in Module1. Nothing is written
// unless bExcelApply is set and either all fields or the user's fields are chosen. The user's
// fields need at least one column, else a message shows.
void RunSpreadsheetExport(const ReportChoices& v) {
    using namespace Module1;
    try {
        FrmExpToExcel::instance().ShowModal();
        if (!bExcelApply) return;
        bool all = false;
        if (bExcelAllFlds) {
            all = true;
        } else if (bExcelUsrFlds) {
            if (v.columns.empty()) {
                vb::MsgBox(texts::kExcelNoField, vb::vbOKOnly);
                return;
            }
        } else {
            return;
        }
        // All fields take the notes whenever the database has them; the ticked fields when ticked.
        const ExportSpec spec = specFor(DescriptionFields(), v, all, all ? v.hasNotes : v.inclNotes, SrchFlg);
        // The connection is opened for this export only and closed once the writer returns.
        db::Connection conn;
        conn.Open(DBConnStr);
        SpreadsheetResult r;
        {
            // The progress box lives only for the writing, so it is gone before the workbook opens
            // or any message shows.
            vb::ProgressBox progress(texts::kExcelTitle, QStringLiteral("Writing the workbook..."));
            r = WriteSpreadsheet(conn, spec, std::ref(progress));
        }
        conn.Close();
        if (r.cancelled) return;
        // A ShellExecute result of 32 or less is taken as failure to open; the saved path is then
        // shown with native separators.
        if (vb::ShellExecute(r.path) <= 32)
            vb::MsgBox(texts::savedNotOpened(texts::kWorkbookSavedAs, QDir::toNativeSeparators(r.path), texts::kWorkbookNotOpened),
                       vb::vbOKOnly | vb::vbInformation, texts::kExcelTitle);
        // A non-zero cut count from the writer is reported after the workbook has been opened.
        if (r.cut > 0) vb::MsgBox(texts::cutNote(r.cut), vb::vbOKOnly, texts::kExcelTitle);
    } catch (const vb::VbError& e) {
        // ShowCause gets the first try at explaining a VbError; when it returns false, the number
        // and description pair is shown.
        if (!vb::ShowCause(e, QStringLiteral("the workbook was not written."), texts::kExcelTitle)) vb::ShowErrorPair(e);
    } catch (const std::exception& e) {
        vb::ShowUnexpectedError(e);
    }
}

}  // namespace reports

// The button stays checked while the export runs and is cleared after. OptExcel is tested because
// the pointer may be null by then.
void frmReports::OptExcel_Click() {
    OptExcel->setChecked(true);
    reports::RunSpreadsheetExport(Choices());
    if (OptExcel) OptExcel->setChecked(false);
}
