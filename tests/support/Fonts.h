#pragma once
// The fontconfig file of tests/fonts/ a test process runs under: tests.conf, or another for a row that asks.
#include <QString>
class QObject;

namespace rvtest {

void UseFontSetup();  // before the application object
// True when `setup` is this process's; else reruns the current row in a second process under it,
// fails the row if that run fails (or the setup's fonts are missing), and returns false.
bool RunsHere(const QObject& test, const QString& setup);

}  // namespace rvtest
