#pragma once
// The totals of a folder the clerk holds against the accounting suite's own monthly balance
// before sending: per REM file, its records and the sum of each amount field.

#include "verify/CrossFileChecks.h"
#include "verify/VerificationFinding.h"

#include <QString>
#include <vector>

namespace korva::verify {

// In the order of the folder's file names.
std::vector<FileTotals> folderTotals(const FolderFiles& folder);

// One line per amount field (or per file without any): "EMPENHO.REM  12 registro(s)  campo 13 VADEM  1.234,56".
QStringList totalsLines(const std::vector<FileTotals>& totals);

}  // namespace korva::verify
