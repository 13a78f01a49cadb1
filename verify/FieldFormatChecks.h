#pragma once
// Whether the text found in a field of a REM record is something the encoder could have
// written for that field: digits in a numeric code, a real date, a well-formed amount, text
// already folded, the layout's constant.

#include "engine/Layout.h"

#include <QString>
#include <QStringView>

namespace korva::verify {

// Empty when `text` is well formed for `field`; otherwise what is wrong with it, in Portuguese.
// Line breaks and control characters are left to the checks of the record as a whole.
QString fieldFormatProblem(const engine::FieldSpec& field, QStringView text);

// Index of the reference field (fiscal year and month, YYYYMM) that some layouts end with: a
// last field of code N and width 6 derived from the run, not read from the row. -1 when there is none.
int referenceFieldIndex(const engine::Layout& layout);

}  // namespace korva::verify
