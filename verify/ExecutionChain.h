#pragma once
// The budget execution of each commitment (year, unit, number) adds up over the months: what is
// liquidated, net of annulled liquidations, never exceeds what is committed net of annulments;
// what is paid net of reversals never exceeds the net liquidated; and the retentions of a payment
// order never exceed what the order paid.

#include "verify/CrossFileChecks.h"
#include "verify/VerificationFinding.h"

#include <QString>
#include <vector>

namespace korva::verify {

// A file of the chain, the amount column it adds, and the figure that amount counts toward.
enum class ChainFigure { Committed, CommitmentAnnulled, Liquidated, LiquidationAnnulled, Paid, PaymentReversed };
struct ChainAmount {
    QString file;
    QString column;
    ChainFigure figure;
};
const std::vector<ChainAmount>& chainAmounts();

// A folder and the month its records tell (year * 12 + month - 1), when they tell one.
struct MonthFiles {
    const FolderFiles* files = nullptr;
    std::optional<int> month;
};

// Findings on `current` only. A commitment is held to the rules only when its commitment is at
// hand and every month from its own to the current one is among the folders given; figures of
// months that are missing are never guessed.
std::vector<VerificationFinding> executionChainChecks(const MonthFiles& current, const std::vector<MonthFiles>& earlier);

}  // namespace korva::verify
