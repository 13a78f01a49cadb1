#pragma once
// The month's budget and revenue figures refer to the year's budget: every budget movement to a
// budget line of DOTACAO.REM, every revenue entry to a revenue code of PREVISAORECEITA.REM, of
// the folder or of an earlier month's (both are sent in January only).

#include "verify/CrossFileChecks.h"
#include "verify/VerificationFinding.h"

#include <QStringList>
#include <vector>

namespace korva::verify {

// The columns that make a budget line, in DOTACAO.REM and MOVDOTMENSAL.REM alike.
const QStringList& budgetLineColumns();

std::vector<VerificationFinding> budgetReferenceChecks(const FolderFiles& folder, const std::vector<FolderFiles>& earlier);

}  // namespace korva::verify
