#pragma once
// Locates the fields of a REM record from the widths of its layout, reading left to right.
// An amount (code V) is never cut by the encoder, so it may run past its width; it is allowed
// to extend while the characters still form an amount, which tells which field made a record
// longer than its layout.

#include "engine/Layout.h"

#include <QStringView>
#include <vector>

namespace korva::verify {

struct FieldSlice {
    qsizetype start = 0;   // first character, from 0
    qsizetype length = 0;  // characters the field takes in this record
    int overflow = 0;      // characters of an amount beyond its width
};

struct RecordFraming {
    std::vector<FieldSlice> fields;  // one per field of the layout, in layout order
    qsizetype length = 0;            // characters the fields need altogether

    // True when the fields cover the record exactly: each field is where the layout puts it.
    bool fits(qsizetype recordSize) const { return length == recordSize; }
};

// Characters a field takes when its value fits: a date is always 8 and a field that is not
// encoded takes its constant as it stands.
qsizetype nominalWidth(const engine::FieldSpec& field);

// True when `text` has the form of a written amount: "-" optional, digits, ".", two digits.
bool isAmountShape(QStringView text);

// True when `text` is exactly what the encoder writes for some amount with this width.
bool isEncodedAmount(QStringView text, int width);

RecordFraming frameRecord(const engine::Layout& layout, QStringView record);

// Every field at its nominal width, as a record of the layout's own length is laid out.
RecordFraming frameNominal(const engine::Layout& layout);

}  // namespace korva::verify
