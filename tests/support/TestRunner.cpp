// The test classes and child functions an executable registers (RV_TEST, RV_TEST_CHILD), and the
// run of them that both mains share.
#include "support/TestRegistry.h"
#include "support/Fonts.h"
#include "support/WindowHooks.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace rvtest {

// A function-local static, so RV_TEST's static initialisers in other files can register whatever
// order they run in.
std::vector<std::pair<const char*, Factory>>& registeredTests() {
    static std::vector<std::pair<const char*, Factory>> tests;
    return tests;
}

int registerTest(const char* name, Factory factory) {
    registeredTests().emplace_back(name, std::move(factory));
    // The count is returned only to give the static int of RV_TEST a value.
    return int(registeredTests().size());
}

std::vector<std::pair<const char*, ChildMain>>& registeredChildren() {
    static std::vector<std::pair<const char*, ChildMain>> children;
    return children;
}

int registerChild(const char* name, ChildMain child) {
    registeredChildren().emplace_back(name, std::move(child));
    return int(registeredChildren().size());
}

WindowHooks& windowHooks() {
    static WindowHooks hooks;
    return hooks;
}

void useOwnHome(std::optional<QTemporaryDir>& home) {
    // Offscreen unless the caller chose a platform already.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    UseFontSetup();
    // A second process keeps the first's home, and `home` stays empty.
    if (qEnvironmentVariableIsSet("RAVELSTOW_TEST_HOME")) return;  // a second process: the first one's home
    // The directory lives in main's optional and is removed when main returns.
    const QDir dir(home.emplace().path());
    qputenv("RAVELSTOW_TEST_HOME", dir.path().toUtf8());
    qputenv("HOME", dir.path().toUtf8());
    // Unset so these folders fall back to places under the new HOME.
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) qunsetenv(var);
    // Runtime files and LibreOffice's shared cache stay in the home too, and go with it.
    dir.mkdir(QStringLiteral("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", dir.filePath(QStringLiteral("runtime")).toUtf8());
    qputenv("UNO_SHARED_PACKAGES_CACHE", ("file://" + dir.filePath(QStringLiteral("lo-shared"))).toUtf8());
}

int runRegistered() {
    QCoreApplication::setApplicationName("Ravelstow");
    QStringList args = QCoreApplication::arguments();
    // An unknown child name exits with 2, and no test runs.
    if (args.size() > 2 && args[1] == QLatin1String("--child")) {
        for (auto& [name, child] : registeredChildren())
            if (args[2] == QLatin1String(name)) return child(args.mid(3));
        return 2;
    }
    QString only;
    // A first argument matching a class name is taken out so the rest go to qExec; any other, such
    // as a function name, stays and is passed to every class.
    if (args.size() > 1 && !args[1].startsWith('-')) {
        for (auto& [name, f] : registeredTests())
            if (args[1] == QLatin1String(name)) { only = args.takeAt(1); break; }
    }
    int failed = 0;
    for (auto& [name, factory] : registeredTests()) {
        if (!only.isEmpty() && only != QLatin1String(name)) continue;
        std::unique_ptr<QObject> test(factory());
        // qExec returns the number of failures; any failure in any class gives exit code 1.
        failed += QTest::qExec(test.get(), args);
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace rvtest
