/*
 * Locates fields by walking the layout left to right, adding each field's length to the running
 * position. An amount field may be widened when the text at its place is a longer amount that the
 * encoder would write at that width. Every later field then shifts right by the overflow.
 * frameNominal gives the plain positions, used when no widened framing fits.
 */
#include "verify/RecordFraming.h"

#include <algorithm>

namespace korva::verify {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Length of the amount that starts at `pos` ("-" optional, digits, ".", two digits); 0 when
// the characters there do not form one.
qsizetype amountLengthAt(QStringView record, qsizetype pos)
{
    // Example: "-12.34X" read from 0 gives 6. A lone "-" followed by no digits gives 0.
    qsizetype i = pos;
    if (i < record.size() && record[i] == u'-')
        ++i;
    const qsizetype digitsStart = i;
    while (i < record.size() && isDigit(record[i]))
        ++i;
    // Only the first two decimals are read, so "1.234" at 0 gives 4.
    if (i == digitsStart || i + 3 > record.size() || record[i] != u'.' || !isDigit(record[i + 1]) ||
        !isDigit(record[i + 2]))
        return 0;
    return i + 3 - pos;
}

}  // namespace

qsizetype nominalWidth(const engine::FieldSpec& field)
{
    if (field.code == FieldCode::D)
        return 8;
    if (field.code == FieldCode::Other && field.source.kind == engine::FieldSource::Kind::Constant)
        return field.source.text.size();
    // A negative width counts as 0.
    return std::max(0, field.width);
}

bool isAmountShape(QStringView text) { return !text.isEmpty() && amountLengthAt(text, 0) == text.size(); }

bool isEncodedAmount(QStringView text, int width)
{
    if (!isAmountShape(text))
        return false;
    QString value = text.toString();
    value.replace(u'.', u',');
    QString encoded;
    try {
        appendField(encoded, FieldCode::V, value, width);
    } catch (const ConversionError&) {
        return false;
    }
    return encoded == text;
}

RecordFraming frameRecord(const engine::Layout& layout, QStringView record)
{
    RecordFraming framing;
    framing.fields.reserve(layout.fields.size());
    qsizetype pos = 0;
    for (const engine::FieldSpec& field : layout.fields) {
        FieldSlice slice{pos, nominalWidth(field), 0};
        // Only amount fields that start inside the record are tried, and the nominal slice is
        // clipped to the record's end.
        if (field.code == FieldCode::V && pos < record.size()) {
            const QStringView nominal = record.sliced(pos, std::min(slice.length, record.size() - pos));
            const qsizetype amount = amountLengthAt(record, pos);
            // A longer amount only when the nominal slice is not an amount of its own: the
            // slice of a grown amount always ends before its two decimals.
            if (!isEncodedAmount(nominal, field.width) && amount > slice.length &&
                isEncodedAmount(record.sliced(pos, amount), field.width)) {
                // Example: width 5 with "1234.56" at pos. The slice "1234." is no amount and the
                // amount found is 7 long. If the encoder writes that text at width 5, the slice
                // becomes 7 long with overflow 2.
                slice.overflow = int(amount - slice.length);
                slice.length = amount;
            }
        }
        framing.fields.push_back(slice);
        pos += slice.length;
    }
    // This may differ from the record's size; fits() compares the two.
    framing.length = pos;
    return framing;
}

RecordFraming frameNominal(const engine::Layout& layout)
{
    RecordFraming framing;
    framing.fields.reserve(layout.fields.size());
    for (const engine::FieldSpec& field : layout.fields) {
        framing.fields.push_back({framing.length, nominalWidth(field), 0});
        framing.length += nominalWidth(field);
    }
    return framing;
}

}  // namespace korva::verify
