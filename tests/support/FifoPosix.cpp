#include "Fifo.h"

#include <QFile>

#include <sys/stat.h>

namespace korva::test {

bool fifosExist()
{
    return true;
}

bool makeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

}  // namespace korva::test
