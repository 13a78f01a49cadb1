#pragma once
// What the fuzz targets share: how a broken promise ends the run, and where scratch files go.

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace korva::fuzz {

// A broken promise is a crash for the fuzzer; the text says which one.
inline void require(bool condition, const char* promise)
{
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", promise);
        std::abort();
    }
}

// In memory when the system offers it: the targets that touch files write every input there.
inline QString scratchFolder()
{
    return QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath();
}

}  // namespace korva::fuzz
