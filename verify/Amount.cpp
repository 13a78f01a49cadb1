/*
 * Reads amount text into integer cents, keeps overflow-checked sums of them, and writes cents in
 * the Brazilian style. AmountSum's overflow flag latches: once it is set, add and subtract leave
 * the total as it was, and amountText shows a bounded message instead of a wrong number.
 */
#include "verify/Amount.h"

#include "verify/RecordFraming.h"

#include <limits>

namespace korva::verify {

namespace {

// Fifteen integer digits: far beyond any public budget, and a sum of millions of them still fits.
constexpr qsizetype kMostIntegerDigits = 15;

}  // namespace

std::optional<qint64> parseAmount(QStringView text)
{
    if (!isAmountShape(text))
        return std::nullopt;
    const bool negative = text.startsWith(u'-');
    // Drops the sign and the point with its two decimals. For example, "-000000000123.45" leaves
    // "000000000123" here and "45" below.
    QStringView integer = text.sliced(negative ? 1 : 0).chopped(3);
    const QStringView decimals = text.last(2);
    while (integer.size() > 1 && integer.front() == u'0')
        integer = integer.sliced(1);
    // Zeros are stripped first, so only significant digits count toward the limit.
    if (integer.size() > kMostIntegerDigits)
        return std::nullopt;
    const qint64 cents = integer.toLongLong() * 100 + decimals.toInt();
    return negative ? -cents : cents;
}

void AmountSum::add(qint64 cents)
{
    if (overflowed_)
        return;
    qint64 total = 0;
    if (__builtin_add_overflow(cents_, cents, &total)) {
        overflowed_ = true;
        return;
    }
    cents_ = total;
}

void AmountSum::subtract(const AmountSum& other)
{
    // Negating the most negative value would itself overflow, so that value counts as overflow.
    if (other.overflowed_ || other.cents_ == std::numeric_limits<qint64>::min()) {
        overflowed_ = true;
        return;
    }
    add(-other.cents_);
}

AmountSum difference(const AmountSum& left, const AmountSum& right)
{
    AmountSum result = left;
    result.subtract(right);
    return result;
}

QString amountText(qint64 cents)
{
    // The magnitude as unsigned, so that the most negative value has one too.
    const quint64 magnitude = cents < 0 ? quint64(0) - quint64(cents) : quint64(cents);
    QString integer = QString::number(magnitude / 100);
    // Inserts a dot every three digits from the right, so 1234567 becomes 1.234.567.
    for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
        integer.insert(i, u'.');
    return QStringLiteral("%1%2,%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString(), integer)
        .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString amountText(const AmountSum& sum)
{
    return sum.overflowed() ? QStringLiteral("(soma acima de %1)").arg(amountText(std::numeric_limits<qint64>::max()))
                            : amountText(sum.cents());
}

}  // namespace korva::verify
