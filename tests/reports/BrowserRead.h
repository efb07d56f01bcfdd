#pragma once
// An HTML file as its clients read it: Chromium headless (each table cell's innerText, and whether
// it stays within its width) and LibreOffice (the lines of the text it makes of the file).
#include "ReportsTestUtil.h"

#include <QDir>
#include <QFile>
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

// The table cells in order, read by a script appended to a copy of the page.
inline QList<Cell> cells(const QString& html) {
    QTemporaryDir dir(QDir::tempPath() + "/rv-chromium-XXXXXX");
    QFile in(html), out(dir.filePath("page.html"));
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) return {};
    out.write(in.readAll() + "<script>const o = [...document.querySelectorAll('td')].map(t => [t.innerText, "
              "t.scrollWidth <= t.clientWidth + 1]); const x = document.createElement('textarea'); x.id = 'rv-read'; "
              "x.textContent = JSON.stringify(o); document.body.appendChild(x);</script>\n");
    out.close();
    const QString dom = reportstest::run("chromium", {"--headless", "--no-sandbox", "--disable-gpu", "--user-data-dir=" + dir.filePath("profile"),
                                                      "--dump-dom", QUrl::fromLocalFile(out.fileName()).toString()}, "chromium", 30000);
    const QString open = "<textarea id=\"rv-read\">";
    const qsizetype from = dom.indexOf(open) + open.size(), to = dom.indexOf("</textarea>", from);
    if (from < open.size() || to < 0) return {};
    QString json = dom.mid(from, to - from).replace("&lt;", "<").replace("&gt;", ">");
    json.replace("&nbsp;", QString(QChar(0xA0))).replace("&amp;", "&");
    QList<Cell> read;
    for (const QJsonValue& v : QJsonDocument::fromJson(json.toUtf8()).array()) read.push_back({v[0].toString(), v[1].toBool()});
    return read;
}

// The lines of the text LibreOffice makes of the file, written into `outdir`, within the deadline.
inline QStringList wordProcessorLines(const QString& file, const QString& outdir, int deadlineMs = 60000) {
    QTemporaryDir profile(QDir::tempPath() + "/rv-lo-XXXXXX");
    reportstest::run("soffice", {"-env:UserInstallation=file://" + profile.path(), "--headless", "--convert-to", "txt:Text (encoded):UTF8",
                                 "--outdir", outdir, file}, "libreoffice-writer-nogui", deadlineMs);
    return fileText(outdir + "/" + QFileInfo(file).completeBaseName() + ".txt").remove(QChar(0xFEFF)).split('\n');
}

}  // namespace browserread
