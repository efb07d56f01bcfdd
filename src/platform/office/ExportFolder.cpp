/*
 * Keeps the export folder override and the last report folder as process-wide strings, and finds
 * file names in the export folder that replace nothing. exportFolder resolves the override or the
 * Documents location and creates the folder on each call. uniqueExportPath picks a free
 * timestamped name, and placeExportFile later moves the finished temporary file by hard link to
 * that name or to the next free one.
 */
#include "platform/office/ExportFolder.h"

#include "platform/core/VbError.h"
#include "platform/fs/FileErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <unistd.h>

namespace vb {

namespace {
QString g_override;
QString g_lastReportFolder;
}  // namespace

void setExportFolderForTesting(const QString& folder) {
    g_override = folder;
    g_lastReportFolder.clear();
}

QString reportFolder() {
    // The remembered folder is used only while it still is a directory; otherwise the export
    // folder is used.
    if (!g_lastReportFolder.isEmpty() && QFileInfo(g_lastReportFolder).isDir()) return g_lastReportFolder;
    return exportFolder();
}

void rememberReportFolder(const QString& savedFile) {
    if (!savedFile.isEmpty()) g_lastReportFolder = QFileInfo(savedFile).absolutePath();
}

QString exportFolder() {
    QString folder = g_override;
    if (folder.isEmpty()) {
        QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // When Qt gives no Documents location, Documents under the home folder is used.
        if (docs.isEmpty()) docs = QDir::home().filePath(QStringLiteral("Documents"));
        folder = QDir(docs).filePath(QStringLiteral("Ravelstow Exports"));
    }
    // This runs on every lookup, so a folder removed during the run is made again.
    QDir().mkpath(folder);
    return folder;
}

QString uniqueExportPath(const QString& stem, const QString& ext, const QDateTime& when) {
    const QDir dir(exportFolder());
    const QString base = stem + QLatin1Char(' ') + when.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    QString path = dir.filePath(base + QLatin1Char('.') + ext);
    // Counting starts at 2, so a second export in the same second gets "... (2).ext".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(base + QStringLiteral(" (%1).").arg(n) + ext);
    return path;
}

QString placeExportFile(const QString& temp, const QString& planned) {
    const QByteArray from = QFile::encodeName(temp);
    const QFileInfo fi(planned);
    const QString base = fi.dir().filePath(fi.completeBaseName()), ext = fi.suffix();
    // n = 1 tries the planned name itself, n = 2 to 100 add " (n)"; once all of them are taken,
    // FileAlreadyExists is raised.
    for (int n = 1; n <= 100; ++n) {
        const QString target = n == 1 ? planned : base + QStringLiteral(" (%1).").arg(n) + ext;
        // link() fails when the name exists, so nothing is ever replaced.
        if (::link(from.constData(), QFile::encodeName(target).constData()) == 0) {
            ::unlink(from.constData());
            // Once linked, the temporary name is removed and the file lives only under target.
            return target;
        }
        // Any failure other than an existing name raises the file error for that errno at once.
        if (errno != EEXIST) raiseFileError(errno, target);
    }
    raise(err::FileAlreadyExists);
}

}  // namespace vb
