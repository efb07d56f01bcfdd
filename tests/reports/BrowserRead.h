#pragma once
// Reads an HTML file in Chromium headless, as a browser shows it: the text of each table cell as
// the page gives it to a copy (innerText), and whether the cell's content stays within its width.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace browserread {

struct Cell {
    QString text;
    bool fits = true;
};

// The cells of the file, in order; the test fails (naming the package) when Chromium is missing.
inline QList<Cell> cells(const QString& html) {
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty()) {
        QTest::qFail("chromium is missing: install the Debian package chromium (scripts/install-deps)", __FILE__, __LINE__);
        return {};
    }
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/rv-chromium-XXXXXX"));
    // The page as written, and a script after it that puts what it reads into the page.
    QFile in(html);
    QByteArray page = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    page += "<script>const o = [...document.querySelectorAll('td')].map(t => [t.innerText, t.scrollWidth <= t.clientWidth + 1]);"
            "const x = document.createElement('textarea'); x.id = 'rv-read'; x.textContent = JSON.stringify(o);"
            "document.body.appendChild(x);</script>\n";
    const QString copy = dir.filePath(QStringLiteral("page.html"));
    QFile out(copy);
    if (!out.open(QIODevice::WriteOnly) || out.write(page) != page.size()) return {};
    out.close();
    QProcess p;
    p.start(chromium, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                       QStringLiteral("--user-data-dir=") + dir.filePath(QStringLiteral("profile")), QStringLiteral("--dump-dom"),
                       QUrl::fromLocalFile(copy).toString()});
    if (!p.waitForFinished(30000)) {
        p.kill();
        QTest::qFail("chromium did not finish", __FILE__, __LINE__);
        return {};
    }
    QString dom = QString::fromUtf8(p.readAllStandardOutput());
    const QString open = QStringLiteral("<textarea id=\"rv-read\">");
    const qsizetype from = dom.indexOf(open), to = dom.indexOf(QStringLiteral("</textarea>"), from);
    if (from < 0 || to < 0) {
        QTest::qFail("chromium read nothing", __FILE__, __LINE__);
        return {};
    }
    QString json = dom.mid(from + open.size(), to - from - open.size());
    json.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    json.replace(QStringLiteral("&nbsp;"), QString(QChar(0xA0))).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    QList<Cell> read;
    for (const QJsonValue& v : QJsonDocument::fromJson(json.toUtf8()).array())
        read.push_back({v.toArray().at(0).toString(), v.toArray().at(1).toBool()});
    return read;
}

}  // namespace browserread
