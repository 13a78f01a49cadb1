#pragma once
// FIFOs (named pipes in the file system), where a program expects a plain file. Windows has none.

#include <QString>

namespace korva::test {

bool systemHasFifos();
// Makes a FIFO at `path`; false when it cannot (or the system has none).
bool makeFifo(const QString& path);

}  // namespace korva::test
