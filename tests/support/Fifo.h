#pragma once
// A FIFO in the file system, for tests of files that are not regular files. Windows has none:
// its named pipes live apart from the file system.

#include <QString>

namespace korva::test {

// Whether this system's file system has FIFOs.
bool fifosExist();
// Makes a FIFO at `path`; false when it cannot, or fifosExist() is false.
bool makeFifo(const QString& path);

}  // namespace korva::test
