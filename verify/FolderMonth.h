#pragma once
// The month a folder's files were generated for, told by the dates that selected their records,
// and the files of the folder that were generated for another month.

#include "verify/CrossFileChecks.h"
#include "verify/VerificationFinding.h"

#include <QString>
#include <optional>
#include <vector>

namespace korva::verify {

// A file whose records are those dated in the month, and the column of that date.
struct MonthDate {
    QString file;
    QString column;
};
const std::vector<MonthDate>& monthDates();

// Year * 12 + month - 1 that most dated records and reference fields of the folder carry;
// nothing when no record tells a month.
std::optional<int> folderMonth(const FolderFiles& folder);

// The month to hold the folder against: the given month, of the given year or else of the year
// the records tell; without a given month, the month most records tell.
std::optional<int> expectedMonth(const FolderFiles& folder, const ReferencePeriod& period);

// One warning per file with records dated in another month than `month`.
std::vector<VerificationFinding> otherMonthFindings(const FolderFiles& folder, int month);

}  // namespace korva::verify
