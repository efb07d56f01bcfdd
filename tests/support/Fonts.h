#pragma once
// The fonts the tests run with. Every test process runs under a fontconfig file of tests/fonts/:
// "tests" (the fonts scripts/install-deps installs, and no others) unless a row asks for another
// setup, such as "noto" (those and the Noto fonts, as most desktops have them).
//
// A data row that belongs to another setup runs in a second process of the same test executable,
// started under that setup for the same function and row:
//     QFETCH(QString, fonts);
//     if (!rvtest::RunsHere(*this, fonts)) return;
// In the process of the row's own setup RunsHere returns true and the row runs as usual; in any
// other it runs the row there, fails it with that run's output if it fails, and returns false.
#include <QString>

class QObject;

namespace rvtest {

// The setup this process runs under ("tests" unless started for a row of another).
QString FontSetup();
// Before the application object: makes the process use its setup's fontconfig file.
void UseFontSetup();
bool RunsHere(const QObject& test, const QString& setup);

}  // namespace rvtest
