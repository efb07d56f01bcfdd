/*
 * Picks the fontconfig file a test process runs under from RAVELSTOW_TEST_FONTS, "tests" when
 * unset, and lets a test row that needs other fonts rerun itself in a child of the same
 * executable. The child gets the same environment with that variable changed, so its own
 * UseFontSetup points fontconfig at the other file.
 */
#include "support/Fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace rvtest {

static QString fontSetup() { return qEnvironmentVariable("RAVELSTOW_TEST_FONTS", QStringLiteral("tests")); }

void UseFontSetup() {
    // For example setup "noto" gives noto.conf inside RV_TEST_FONTS_DIR.
    qputenv("FONTCONFIG_FILE", QDir(QStringLiteral(RV_TEST_FONTS_DIR)).filePath(fontSetup() + ".conf").toUtf8());
}

bool RunsHere(const QObject& test, const QString& setup) {
    if (setup == fontSetup()) return true;
    // Only the "noto" setup needs these two files; a missing one fails the row before any child
    // starts.
    for (const char* file : {"NotoSans-Regular.ttf", "NotoKufiArabic-Regular.ttf"}) {
        const QString path = QStringLiteral("/usr/share/fonts/truetype/noto/") + QLatin1String(file);
        if (setup == QLatin1String("noto") && !QFileInfo::exists(path)) {
            QTest::qFail(qPrintable(path + " is missing: these fonts need the Debian package fonts-noto-core"), __FILE__, __LINE__);
            return false;
        }
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("RAVELSTOW_TEST_FONTS"), setup);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    // The class name as first argument makes runRegistered run only that class, and "function:tag"
    // selects the single row.
    p.start(QCoreApplication::applicationFilePath(),
            {QLatin1String(test.metaObject()->className()),
             QStringLiteral("%1:%2").arg(QLatin1String(QTest::currentTestFunction()), QString::fromUtf8(QTest::currentDataTag()))});
    const bool ended = p.waitForFinished(60000);
    // On the 60 s deadline the child is killed and given up to 5 s to be reaped.
    if (!ended) p.kill(), p.waitForFinished(5000);
    if (!ended || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        QTest::qFail(qPrintable(QStringLiteral("under the fonts of %1 (%2):\n%3")
                                    .arg(setup, ended ? QLatin1String("failed") : QLatin1String("no end in 60 s"), QString::fromLocal8Bit(p.readAll()))),
                     __FILE__, __LINE__);
    // False even when the child passed, so the caller skips the row's body here; its outcome is
    // recorded only through qFail.
    return false;
}

}  // namespace rvtest
