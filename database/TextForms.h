#pragma once
// The text form of database values as the generators read them: Brazilian regional format
// (DD/MM/YYYY, decimal comma, no digit grouping). Each function appends to `out`.

#include <QString>
#include <QtGlobal>

namespace korva::db {

// A date as Firebird stores it: days since 17 November 1858. Gives DD/MM/YYYY.
void appendDate(QString& out, qint32 days);

// A time of day in ten-thousandths of a second. Gives HH:MM:SS, fractions dropped.
void appendTime(QString& out, quint32 time);

// DD/MM/YYYY alone at exact midnight, else DD/MM/YYYY HH:MM:SS.
void appendTimestamp(QString& out, qint32 days, quint32 time);

// An exact numeric: `value` times ten to the power `scale`, printed digit by digit with ","
// as decimal separator and without trailing fractional zeros (1234.50 -> "1234,5", 10.00 -> "10").
void appendScaledInteger(QString& out, qint64 value, int scale);

// The shortest digits that read back as the same value, "," as decimal separator; an exponent
// ("1,5E20", "1E-6") only outside 0.00001 <= |value| < 1E15.
void appendFloating(QString& out, double value);
void appendFloating(QString& out, float value);

void appendBoolean(QString& out, bool value);

}  // namespace korva::db
