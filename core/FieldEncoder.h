#pragma once
// Fixed-width field encoder of the REM records: one value as text in, one field out.

#include <QString>
#include <QStringView>
#include <stdexcept>

namespace korva {

// A D or V value that cannot be read (the message names the offending text).
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& message);
    QString message() const;
};

// Type codes known to the encoder; Other leaves the value as it is.
enum class FieldCode { N, I, S, C, D, V, NDIR, V5, Other };

// Parses a type code text ("N", "S", ...). Comparison is exact and case-sensitive.
FieldCode fieldCodeFromText(QStringView tipo);

// Appends the encoded field to `out` without building temporaries. `campo` must not view
// the characters of `out` itself (growing `out` may move them).
// D reads "DD/MM/YYYY" (day and month may have one digit) and V reads "-1234,56" (decimal
// comma, no grouping); both ignore surrounding blanks and throw ConversionError otherwise.
void appendField(QString& out, FieldCode code, QStringView campo, int tamanho);

// The encoded field. Throws ConversionError for a bad D or V value.
QString Ret(const QString& tipo, const QString& campo, int tamanho);

}  // namespace korva
