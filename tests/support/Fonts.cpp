#include "support/Fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace rvtest {

namespace {

const char* const kSetupVar = "RAVELSTOW_TEST_FONTS";

QString configOf(const QString& setup) { return QDir(QStringLiteral(RV_TEST_FONTS_DIR)).filePath(setup + ".conf"); }

// A font file each setup needs, and the Debian package that installs it.
struct Needed {
    const char* file;
    const char* package;
};
QList<Needed> neededBy(const QString& setup) {
    if (setup == QLatin1String("noto"))
        return {{"/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", "fonts-noto-core"},
                {"/usr/share/fonts/truetype/noto/NotoKufiArabic-Regular.ttf", "fonts-noto-core"}};
    return {{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "fonts-dejavu-core"},
            {"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", "fonts-liberation2"}};
}

}  // namespace

QString FontSetup() {
    const QString setup = qEnvironmentVariable(kSetupVar);
    return setup.isEmpty() ? QStringLiteral("tests") : setup;
}

void UseFontSetup() { qputenv("FONTCONFIG_FILE", configOf(FontSetup()).toUtf8()); }

bool RunsHere(const QObject& test, const QString& setup) {
    if (setup == FontSetup()) return true;
    for (const Needed& n : neededBy(setup)) {
        if (!QFileInfo::exists(QString::fromLatin1(n.file))) {
            QTest::qFail(qPrintable(QStringLiteral("%1 is missing: these fonts need the Debian package %2")
                                        .arg(QString::fromLatin1(n.file), QString::fromLatin1(n.package))),
                         __FILE__, __LINE__);
            return false;
        }
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kSetupVar), setup);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    const QString row = QStringLiteral("%1:%2").arg(QString::fromLatin1(QTest::currentTestFunction()),
                                                    QString::fromUtf8(QTest::currentDataTag()));
    p.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(test.metaObject()->className()), row});
    const bool ended = p.waitForFinished(60000);
    if (!ended) p.kill(), p.waitForFinished(5000);
    const QString output = QString::fromLocal8Bit(p.readAll());
    if (!ended || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QTest::qFail(qPrintable(QStringLiteral("under the fonts of %1 (%2):\n%3")
                                    .arg(setup, ended ? QStringLiteral("failed") : QStringLiteral("no end in 60 s"), output)),
                     __FILE__, __LINE__);
    }
    return false;
}

}  // namespace rvtest
