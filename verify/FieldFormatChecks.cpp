#include "verify/FieldFormatChecks.h"

#include "verify/RecordFraming.h"

#include <QDate>

namespace korva::verify {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool isLineBreak(QChar c) { return c == u'\r' || c == u'\n'; }

// A field's text as a message quotes it: trimmed, shortened, control characters as "?".
QString shown(QStringView text)
{
    // Example: a 50-character value is quoted as its first 40 characters followed by "...".
    constexpr qsizetype kLongest = 40;
    QString trimmed = text.toString().trimmed();
    for (QChar& c : trimmed) {
        // Control characters become "?", so a quoted value cannot break the message's line.
        if (c.unicode() < 0x20)
            c = u'?';
    }
    return trimmed.size() > kLongest ? trimmed.left(kLongest) + QStringLiteral("...") : trimmed;
}

QString numericProblem(const engine::FieldSpec& field, QStringView text)
{
    // The layouts' yes/no flags of one position ("S" or "N") travel in numeric fields.
    if (field.width == 1 && (text == u"S" || text == u"N"))
        return {};
    for (const QChar c : text) {
        // Line breaks pass here because they are reported with the record; the first other
        // non-digit is named in the message.
        if (!isDigit(c) && !isLineBreak(c))
            return QStringLiteral("campo numérico (N) com \"%1\": o caractere \"%2\" não é algarismo")
                .arg(shown(text), QString(c));
    }
    return {};
}

QString dateProblem(QStringView text)
{
    // An all-zero date is accepted as written.
    if (text == u"00000000")
        return {};
    for (const QChar c : text) {
        if (!isDigit(c))
            return QStringLiteral("data (D) \"%1\" fora do formato AAAAMMDD").arg(shown(text));
    }
    const int year = text.first(4).toInt();
    const int month = text.sliced(4, 2).toInt();
    const int day = text.sliced(6, 2).toInt();
    // Only digits reach here. Example: "20240230" reads as year 2024, month 2, day 30; no 30
    // February exists, so it is an impossible date.
    if (!QDate::isValid(year, month, day))
        return QStringLiteral("data impossível \"%1\"").arg(text.toString());
    return {};
}

QString foldedTextProblem(QStringView text)
{
    for (const QChar c : text) {
        // Of the ASCII characters the folding changes "&", "\\" and the line breaks; line breaks
        // are reported with the record.
        if (c.unicode() < 0x80 && c != u'&' && c != u'\\')
            continue;
        QString folded;
        // The single character is encoded as a one-wide C field; any change means folding would
        // have replaced it, so the encoder could not have written it.
        appendField(folded, FieldCode::C, QStringView(&c, 1), 1);
        if (folded != QString(c))
            return QStringLiteral("texto (C) com \"%1\", caractere que esta codificação troca por \"%2\"")
                .arg(QString(c), folded);
    }
    return {};
}

QString constantProblem(const engine::FieldSpec& field, QStringView text)
{
    QString expected;
    try {
        // The expected text is the constant encoded with the field's code and width; when that
        // encoding throws ConversionError there is nothing to compare and no problem is reported.
        appendField(expected, field.code, field.source.text, field.width);
    } catch (const ConversionError&) {
        return {};
    }
    if (expected == text)
        return {};
    // An expectation made only of blanks is reported as a field that should be blank.
    if (expected.trimmed().isEmpty())
        return QStringLiteral("deveria estar em branco e contém \"%1\"").arg(shown(text));
    return QStringLiteral("deveria conter \"%1\" e contém \"%2\"").arg(expected, shown(text));
}

}  // namespace

QString fieldFormatProblem(const engine::FieldSpec& field, QStringView text)
{
    // Constants are checked before the code, so a constant field never gets its code's check.
    if (field.source.kind == engine::FieldSource::Kind::Constant)
        return constantProblem(field, text);
    switch (field.code) {
    case FieldCode::N:
    case FieldCode::I:
        return numericProblem(field, text);
    case FieldCode::D:
        return dateProblem(text);
    case FieldCode::V:
        return isEncodedAmount(text, field.width) ? QString()
                                                  : QStringLiteral("valor (V) mal formado \"%1\"").arg(shown(text));
    case FieldCode::C:
        return foldedTextProblem(text);
    case FieldCode::S:
    // These codes have no format check.
    case FieldCode::NDIR:
    case FieldCode::V5:
    case FieldCode::Other:
        break;
    }
    return {};
}

int referenceFieldIndex(const engine::Layout& layout)
{
    if (layout.fields.empty())
        return -1;
    const engine::FieldSpec& last = layout.fields.back();
    // Only the last field is looked at; a six-wide N field elsewhere, or one read from the row, is
    // not taken as the reference.
    if (last.code == FieldCode::N && last.width == 6 && last.source.kind == engine::FieldSource::Kind::Derived)
        return int(layout.fields.size()) - 1;
    return -1;
}

}  // namespace korva::verify
