#pragma once
// "Fazer Relacionamento Automático": every account still without a court code gets the one
// court code whose RECEITA begins with the first eight characters of its code without dots.

#include "mapping/CourtRevenueTable.h"
#include "mapping/RevenueAccounts.h"

namespace korva::mapping {

struct AutomaticMappingResult {
    bool complete = true;  // false when some empty row had no match or several
    int filled = 0;
};

// Touches only rows whose code is exactly empty (a code of blanks counts as set); what it
// fills is pending until the save.
AutomaticMappingResult mapAutomatically(RevenueAccounts& accounts, const std::vector<CourtRevenue>& courtTable);

// The LIKE pattern of one suite code: dots removed, first eight characters, then "%".
QString automaticPattern(const QString& CODRE);

// The end messages: the incomplete run's "Atenção" box, and the plain success message.
QString automaticMappingIncompleteText();
QString automaticMappingCompleteText();

}  // namespace korva::mapping
