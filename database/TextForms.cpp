#include "database/TextForms.h"

#include <QDate>

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace korva::db {
namespace {

// Julian day number of 17 November 1858, Firebird's day zero.
constexpr qint64 firebirdEpochJulianDay = 2400001;
constexpr quint32 fractionsPerSecond = 10000;

void appendDigits(QString& out, unsigned value, int width)
{
    std::array<char, 10> digits{};
    int count = 0;
    do {
        digits[std::size_t(count++)] = char('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int pad = count; pad < width; ++pad)
        out.append(QLatin1Char('0'));
    while (count > 0)
        out.append(QLatin1Char(digits[std::size_t(--count)]));
}

// Writes the digits of a to_chars result, "." becoming "," and the exponent in the
// platform's form (no "+", no leading zeros).
void appendDecimalText(QString& out, std::string_view text)
{
    const std::size_t exponent = text.find('e');
    for (const char c : text.substr(0, exponent))
        out.append(QLatin1Char(c == '.' ? ',' : c));
    if (exponent == std::string_view::npos)
        return;
    out.append(QLatin1Char('E'));
    std::string_view power = text.substr(exponent + 1);
    if (!power.empty() && (power.front() == '+' || power.front() == '-')) {
        if (power.front() == '-')
            out.append(QLatin1Char('-'));
        power.remove_prefix(1);
    }
    while (power.size() > 1 && power.front() == '0')
        power.remove_prefix(1);
    for (const char c : power)
        out.append(QLatin1Char(c));
}

template <class Floating>
void appendShortest(QString& out, Floating value)
{
    const Floating magnitude = std::fabs(value);
    const bool ordinary = magnitude == 0 || (magnitude >= Floating(1e-5) && magnitude < Floating(1e15));
    std::array<char, 64> buffer{};
    const auto format = ordinary ? std::chars_format::fixed : std::chars_format::scientific;
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
    if (error != std::errc())
        return;
    appendDecimalText(out, std::string_view(buffer.data(), std::size_t(end - buffer.data())));
}

}  // namespace

void appendDate(QString& out, qint32 days)
{
    const QDate date = QDate::fromJulianDay(firebirdEpochJulianDay + days);
    appendDigits(out, unsigned(date.day()), 2);
    out.append(QLatin1Char('/'));
    appendDigits(out, unsigned(date.month()), 2);
    out.append(QLatin1Char('/'));
    appendDigits(out, unsigned(date.year()), 4);
}

void appendTime(QString& out, quint32 time)
{
    const quint32 seconds = time / fractionsPerSecond;
    appendDigits(out, seconds / 3600, 2);
    out.append(QLatin1Char(':'));
    appendDigits(out, seconds / 60 % 60, 2);
    out.append(QLatin1Char(':'));
    appendDigits(out, seconds % 60, 2);
}

void appendTimestamp(QString& out, qint32 days, quint32 time)
{
    appendDate(out, days);
    if (time == 0)
        return;
    out.append(QLatin1Char(' '));
    appendTime(out, time);
}

void appendScaledInteger(QString& out, qint64 value, int scale)
{
    const bool negative = value < 0;
    quint64 magnitude = negative ? 0 - quint64(value) : quint64(value);

    std::array<char, 24> reversed{};  // least significant digit first
    int count = 0;
    do {
        reversed[std::size_t(count++)] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);

    const int fractionDigits = scale < 0 ? -scale : 0;
    // Fractional digits that are zero at the end are not printed.
    int firstPrinted = 0;
    while (firstPrinted < fractionDigits && firstPrinted < count && reversed[std::size_t(firstPrinted)] == '0')
        ++firstPrinted;
    if (firstPrinted == count)
        firstPrinted = fractionDigits;  // all shown digits are zeros: the fraction vanishes whole

    if (negative)
        out.append(QLatin1Char('-'));
    const int integerDigits = count - fractionDigits;
    if (integerDigits <= 0)
        out.append(QLatin1Char('0'));
    for (int i = count - 1; i >= fractionDigits; --i)
        out.append(QLatin1Char(reversed[std::size_t(i)]));
    for (int zeros = 0; zeros < scale; ++zeros)
        out.append(QLatin1Char('0'));

    if (firstPrinted >= fractionDigits)
        return;
    out.append(QLatin1Char(','));
    for (int i = fractionDigits - 1; i >= firstPrinted; --i)
        out.append(QLatin1Char(i < count ? reversed[std::size_t(i)] : '0'));
}

void appendFloating(QString& out, double value)
{
    appendShortest(out, value);
}

void appendFloating(QString& out, float value)
{
    appendShortest(out, value);
}

void appendBoolean(QString& out, bool value)
{
    out.append(value ? QLatin1StringView("True") : QLatin1StringView("False"));
}

}  // namespace korva::db
