/*
 * Runs the korva binary as a child process for tests. runKorva waits for it and returns its status
 * with the decoded output, and startKorva leaves a started process to the caller. Both set
 * KORVA_DIR on a copy of the system environment; the network-free run wraps the binary in unshare
 * --net.
 */
#include "KorvaCommand.h"

#include <QProcess>
#include <QStandardPaths>

namespace korva::test {

namespace {

// Three minutes; a run that takes longer is killed and reported with status -1.
constexpr int kCommandTimeoutMs = 180000;

}  // namespace

bool canIsolateNetwork()
{
    // Probed once per process and cached. A missing unshare gives false without starting anything;
    // otherwise running `true` in a new network namespace decides.
    static const bool possible = [] {
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        if (unshare.isEmpty())
            return false;
        QProcess probe;
        probe.start(unshare, {QStringLiteral("--net"), QStringLiteral("true")});
        return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    }();
    return possible;
}

void startKorva(QProcess& process, const QStringList& args, const QString& programDir, const QProcessEnvironment& extra)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORVA_DIR"), programDir);
    // Inserted after KORVA_DIR, so a KORVA_DIR in `extra` replaces programDir.
    env.insert(extra);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(KORVA_BIN), args);
}

CommandOutcome runKorva(const QStringList& args, const QString& programDir, bool withoutNetwork)
{
    QProcess process;
    // An empty programDir leaves the inherited environment as it is, including any KORVA_DIR it
    // holds.
    if (!programDir.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KORVA_DIR"), programDir);
        process.setProcessEnvironment(env);
    }
    if (withoutNetwork)
        process.start(QStringLiteral("unshare"), QStringList{QStringLiteral("--net"), QStringLiteral(KORVA_BIN)} + args);
    else
        process.start(QStringLiteral(KORVA_BIN), args);
    if (!process.waitForFinished(kCommandTimeoutMs)) {
        process.kill();
        // Waiting again after kill reaps the child before the QProcess goes away.
        process.waitForFinished();
        return {-1, QString(), QStringLiteral("korva did not finish in time")};
    }
    const int status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Redirected, the program writes UTF-8 on every system.
    return {status, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace korva::test
