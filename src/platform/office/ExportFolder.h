#pragma once
// Where the spreadsheet and label documents go: the folder "Ravelstow Exports" in the user's
// Documents folder; the report files' save window starts there too. Each export gets a new file there, named by the time of the export, so no
// earlier export is ever overwritten.
#include <QDateTime>
#include <QString>

namespace vb {

QString exportFolder();   // created when missing
// A path in the export folder that names no file yet: "<stem> YYYY-MM-DD HH-MM-SS.<ext>", with
// " (2)", " (3)", ... added when that name is taken.
QString uniqueExportPath(const QString& stem, const QString& ext, const QDateTime& when = QDateTime::currentDateTime());
// Moves the finished file `temp` to `planned` (a name uniqueExportPath gave when the export began,
// the one its messages name) and returns it; when another file took that name meanwhile, to the
// same name with " (2)", " (3)", ... added. An existing file is never replaced. Raises the file
// error (70, 75, ...) when the file cannot be placed.
QString placeExportFile(const QString& temp, const QString& planned);
// Where the save window of a report file starts: the folder the user last saved a report in
// during this run, while it exists, else the export folder.
QString reportFolder();
// Notes the folder of a report file just written, for the next save window.
void rememberReportFolder(const QString& savedFile);
// Tests point the folder elsewhere; empty: back to the Documents folder. Either way no report
// folder is remembered any more.
void setExportFolderForTesting(const QString& folder);

}  // namespace vb
