/*
 * Each message is an inline constant, or an inline function that inserts a path or a count, so
 * every export command shows the same wording and titles. Lines within a message are separated by
 * "\r\n".
 */
#pragma once
// The messages of the spreadsheet, output database and mailing-label exports.
#include <QString>

namespace reports::texts {

// Spreadsheet.
inline const QString kExcelNoField =
    QStringLiteral("At Least One Report Field Must Be Checked For Before An Excel Report Can Be Produced");
inline const QString kWorkbookSavedAs = QStringLiteral("The workbook was saved as:");
inline const QString kWorkbookNotOpened =
    QStringLiteral("No program was found to open it. Install a spreadsheet program to open it.");
inline const QString kExcelTitle = QStringLiteral("Export To Excel Spreadsheet");
// For example, cutNote(3) gives "3 text value(s) longer than a spreadsheet cell holds (32,767
// characters) were cut to that length."
inline QString cutNote(int cells) {
    return QStringLiteral("%1 text value(s) longer than a spreadsheet cell holds (32,767 characters) were cut to that length.")
        .arg(cells);
}

// Output database.
inline const QString kDbNoFieldBuild =
    QStringLiteral("At Least One Report Field Must Be checked To Create An Association Database");
// Shown when the chosen target names the same file as the open database.
inline const QString kCannotOverwriteCurrent = QStringLiteral("Cannot Overwrite Current Database, Choose Another Name");
inline const QString kOverwrite = QStringLiteral("Overwrite Database?");
inline const QString kOverwriteTitle = QStringLiteral("Database already Exists.");
// Asked only after the user has agreed to overwrite, and only when the existing file's UserTable
// has rows.
inline const QString kHasRecords = QStringLiteral("Database Contains Records, Overwrite?");
inline const QString kHasRecordsTitle = QStringLiteral("Database Contains Records.");
inline const QString kCreatedTitle = QStringLiteral("Database Created!");
inline const QString kRecordFailureTitle = QStringLiteral("Record Failure");
// The path ends the first line, and "Has Been Created." stands alone on the second.
inline QString created(const QString& path) { return QStringLiteral("DATABASE: ") + path + QStringLiteral("\r\nHas Been Created."); }
inline QString recordFailure(const QString& path) {
    return QStringLiteral("Record Failure from DATABASE: ") + path +
           QStringLiteral("\r\nDatabase contains reserved words, refer to reserve word section in manual.");
}
inline QString permissionDenied(const QString& path) {
    // Used for a permission error that carries no file cause or a lock cause.
    return QStringLiteral("Database: ") + path + QStringLiteral("\r\nPermission Was Denied, Database Already Open.");
}

// Mailing labels.
inline const QString kChooseField = QStringLiteral("Please choose a field to create a label.");
inline const QString kLabelError = QStringLiteral("An error occurred with the label process.");
inline const QString kLabelsTitle = QStringLiteral("Mailing Labels");
inline const QString kLabelsSavedAs = QStringLiteral("The labels were saved as:");
inline const QString kLabelsNotOpened =
    QStringLiteral("No program was found to open them. Install a word processor to open them.");

// The one box for a document that was written but that no program opened: that it was saved and
// where first, then that nothing opened it and what to install.
inline QString savedNotOpened(const QString& savedAs, const QString& path, const QString& notOpened) {
    // For example: the saved-as line, the path on its own line, one blank line, and then the
    // not-opened advice.
    return savedAs + QStringLiteral("\r\n") + path + QStringLiteral("\r\n\r\n") + notOpened;
}

}  // namespace reports::texts
