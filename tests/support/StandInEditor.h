#pragma once
// A stand-in for the clerk's text editor, started the way the programs start one: it writes the
// first argument it is given into the file `record`. A shell script on Linux, a batch file on
// Windows, where the system runs a .cmd file by its name.

#include <QString>

namespace korva::test {

// Writes the stand-in at `pathStem` (plus ".cmd" on Windows) and returns its path; empty when it
// cannot be written.
QString writeStandInEditor(const QString& pathStem, const QString& record);

}  // namespace korva::test
