#include "DeadProcess.h"

#include <QProcess>

namespace korva::test {

qint64 deadProcessId()
{
    QProcess gone;
#ifdef Q_OS_WIN
    gone.start(QStringLiteral("cmd"), {QStringLiteral("/c"), QStringLiteral("exit")});
#else
    gone.start(QStringLiteral("true"), {});
#endif
    gone.waitForStarted();
    const qint64 pid = gone.processId();
    gone.waitForFinished();
    return pid;
}

}  // namespace korva::test
