/*
 * Reads report files back through outside programs for tests. cells copies an HTML file with a
 * script appended, has headless Chromium dump the finished DOM, and takes the script's JSON out of
 * that dump. wordProcessorLines has LibreOffice convert a file to UTF-8 text and returns its
 * lines.
 */
#pragma once
// An HTML file as Chromium headless (each table cell's text, and whether it fits) and LibreOffice read it.
#include "ReportsTestUtil.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QUrl>

namespace browserread {

inline QString fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
struct Cell { QString text; bool fits = true; };

// A cell fits while its scrollWidth is at most one pixel over its clientWidth. The JSON is
// percent-encoded inside the textarea so the dumped markup escapes none of it. An unwritable copy
// gives an empty list.
inline QList<Cell> cells(const QString& html) {
    QTemporaryDir dir(QDir::tempPath() + "/rv-chromium-XXXXXX");
    QFile out(dir.filePath("page.html"));
    if (!out.open(QIODevice::WriteOnly)) return {};
    out.write(fileText(html).toUtf8() + "<script>const o = [...document.querySelectorAll('td')].map(t => [t.innerText, t.scrollWidth <= "
              "t.clientWidth + 1]); document.body.append(Object.assign(document.createElement('textarea'), {id: 'rv-read', "
              "textContent: encodeURIComponent(JSON.stringify(o))}));</script>\n");
    out.close();
    const QString json = QUrl::fromPercentEncoding(reportstest::run("chromium", {"--headless", "--no-sandbox", "--disable-gpu", "--user-data-dir=" +
        dir.filePath("profile"), "--dump-dom", QUrl::fromLocalFile(out.fileName()).toString()}, "chromium", 30000)
        .section("<textarea id=\"rv-read\">", 1).section("</textarea>", 0, 0).toUtf8());
    QList<Cell> read;
    for (const QJsonValue& v : QJsonDocument::fromJson(json.toUtf8()).array()) read.push_back({v[0].toString(), v[1].toBool()});
    return read;
}

// The text file takes the input's name before its last suffix. The byte-order mark is removed
// before the text is split.
inline QStringList wordProcessorLines(const QString& file, const QString& outdir, int deadlineMs = 60000) {
    QTemporaryDir profile(QDir::tempPath() + "/rv-lo-XXXXXX");
    reportstest::run("soffice", {"-env:UserInstallation=file://" + profile.path(), "--headless", "--convert-to", "txt:Text (encoded):UTF8",
                                 "--outdir", outdir, file}, "libreoffice-writer-nogui", deadlineMs);
    return fileText(outdir + "/" + QFileInfo(file).completeBaseName() + ".txt").remove(QChar(0xFEFF)).split('\n');
}

}  // namespace browserread
