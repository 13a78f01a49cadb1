#pragma once
// Amounts of REM records read exactly as written ("-000000000123.45"), in cents, so that totals
// add up to the cent without floating point.

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace korva::verify {

// The cents of an amount field as the encoder writes it; nothing when the text is no amount.
std::optional<qint64> parseAmount(QStringView text);

// A running total; it stops (and says so) rather than wrap past what 64 bits hold.
class AmountSum {
public:
    void add(qint64 cents);
    void subtract(const AmountSum& other);
    qint64 cents() const { return cents_; }
    bool overflowed() const { return overflowed_; }

private:
    qint64 cents_ = 0;
    bool overflowed_ = false;
};

// "1.234.567,89", "-0,50": the Brazilian way the clerk reads amounts.
QString amountText(qint64 cents);
QString amountText(const AmountSum& sum);

// `left` less `right`, overflowed when either is.
AmountSum difference(const AmountSum& left, const AmountSum& right);

}  // namespace korva::verify
