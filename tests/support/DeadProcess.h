#pragma once
// The number of a process of this machine that has just ended, for locks left by a dead run.

#include <QtGlobal>

namespace korva::test {

qint64 deadProcessId();

}  // namespace korva::test
