/*
 * Reads fields of a framed record by the column they are written from. Every helper returns
 * nothing or -1 instead of failing when the field is absent or its text unreadable.
 */
#include "verify/RecordFields.h"

#include <QDate>

namespace korva::verify {

int fieldNamed(const engine::Layout& layout, const QString& column)
{
    for (size_t i = 0; i < layout.fields.size(); ++i) {
        const engine::FieldSource& source = layout.fields[i].source;
        // Constant fields are skipped, so a constant whose text matches the column is never
        // returned. The first match in layout order wins.
        if (source.kind != engine::FieldSource::Kind::Constant && source.text.compare(column, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

std::optional<qint64> amountAt(const VerifiedRecord& record, int field)
{
    if (field < 0)
        return std::nullopt;
    return parseAmount(record.field(field));
}

std::optional<int> monthIndexAt(const VerifiedRecord& record, int field)
{
    if (field < 0)
        return std::nullopt;
    const QStringView date = record.field(field);
    if (date.size() != 8)
        return std::nullopt;
    bool yearRead = false;
    bool monthRead = false;
    bool dayRead = false;
    const int year = date.first(4).toInt(&yearRead);
    const int month = date.sliced(4, 2).toInt(&monthRead);
    const int day = date.sliced(6).toInt(&dayRead);
    // An impossible date is its file's error already; it tells no month.
    if (!yearRead || !monthRead || !dayRead || !QDate::isValid(year, month, day))
        return std::nullopt;
    // Example: 20150315 gives 2015 * 12 + 3 - 1 = 24182.
    return year * 12 + month - 1;
}

QString monthText(int monthIndex)
{
    // Inverse of monthIndexAt: 24182 % 12 + 1 = 3 and 24182 / 12 = 2015, giving "03/2015".
    return QStringLiteral("%1/%2").arg(monthIndex % 12 + 1, 2, 10, QLatin1Char('0')).arg(monthIndex / 12);
}

}  // namespace korva::verify
