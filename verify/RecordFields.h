#pragma once
// Reading the fields of located records by the column they were written from, so the checks
// between files never carry a copy of a position or a width.

#include "engine/Layout.h"
#include "verify/Amount.h"
#include "verify/RemFileVerifier.h"

#include <QString>
#include <optional>

namespace korva::verify {

// The field written from `column` (a result column or a derived value, case-blind); -1 when
// the layout has none.
int fieldNamed(const engine::Layout& layout, const QString& column);

// The cents of an amount field; nothing when the field is -1 or holds no amount.
std::optional<qint64> amountAt(const VerifiedRecord& record, int field);

// Year * 12 + month - 1 of a date field (AAAAMMDD); nothing for a blank or impossible date.
std::optional<int> monthIndexAt(const VerifiedRecord& record, int field);

// "03/2015" for a month index.
QString monthText(int monthIndex);

}  // namespace korva::verify
