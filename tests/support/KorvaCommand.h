#pragma once
// The korva program run as a user runs it: a child process, its exit status and what it printed.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class QProcess;

namespace korva::test {

struct CommandOutcome {
    int status = -1;  // -1 when the program crashed or did not finish in time
    QString out;
    QString err;
};

// Runs korva with `args`; KORVA_DIR = programDir when one is given. Without network, the program
// runs in a network namespace of its own (nothing can be resolved or reached); the caller skips
// the test when that is not possible (see canIsolateNetwork()).
CommandOutcome runKorva(const QStringList& args, const QString& programDir = {}, bool withoutNetwork = false);
bool canIsolateNetwork();

// Starts korva with `args` in `process` (KORVA_DIR = programDir, and the variables of `extra`)
// for a test that acts on it while it runs.
void startKorva(QProcess& process, const QStringList& args, const QString& programDir,
                const QProcessEnvironment& extra = {});

}  // namespace korva::test
