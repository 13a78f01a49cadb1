#include "Fifo.h"

#include <QFile>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace korva::test {

bool systemHasFifos()
{
#ifdef Q_OS_WIN
    return false;
#else
    return true;
#endif
}

bool makeFifo(const QString& path)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return false;
#else
    return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#endif
}

}  // namespace korva::test
