#pragma once
// The accounting files among themselves: each movement file balances (its debits add up to its
// credits, as every posting carries both sides), and every account moved or retained on is in
// the month's chart of accounts, open to postings.

#include "verify/CrossFileChecks.h"
#include "verify/VerificationFinding.h"

#include <vector>

namespace korva::verify {

// The files of account movements, in the order they are generated.
const QStringList& movementFiles();

std::vector<VerificationFinding> ledgerChecks(const FolderFiles& folder);

}  // namespace korva::verify
