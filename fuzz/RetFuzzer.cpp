// Fuzzes the field encoder and the text helpers with arbitrary values and widths.
// Input: byte 0 picks the type code, byte 1 the width, the rest is the value as UTF-8.
// Besides not crashing, every result must keep the shape its code promises.

#include "FuzzSupport.h"

#include "core/FieldEncoder.h"
#include "core/TextHelpers.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

using korva::fuzz::require;

const char* const kCodes[] = {"N", "I", "S", "C", "D", "V", "NDIR", "V5", "X", ""};

void checkField(const QString& code, const QString& campo, int tamanho)
{
    QString field;
    try {
        field = korva::Ret(code, campo, tamanho);
    } catch (const korva::ConversionError& error) {
        require(code == u"D" || code == u"V", "only D and V refuse a value");
        require(!error.message().isEmpty(), "a refusal names its value");
        return;
    }
    const int expected = tamanho > 0 ? tamanho : 0;
    if (code == u"N" || code == u"I" || code == u"S" || code == u"C") {
        require(field.size() == expected, "fixed-width codes keep their width");
    } else if (code == u"D") {
        static const QRegularExpression date(QStringLiteral("^[0-9]{8}$"));
        require(date.match(field).hasMatch(), "a date is eight digits");
    } else if (code == u"V") {
        static const QRegularExpression amount(QStringLiteral("^-?[0-9]+\\.[0-9]{2}$"));
        require(amount.match(field).hasMatch(), "an amount has two decimals");
        require(field.size() >= expected, "an amount is never shorter than its width");
    } else if (code == u"NDIR") {
        require(!field.contains(u'.') && !field.contains(u','), "NDIR drops separators");
    } else if (code == u"X" || code.isEmpty()) {
        require(field == campo, "an unknown code leaves the value as it is");
    }
}

void checkHelpers(const QString& text, int width)
{
    const QString digits = korva::OnlyDigit(text);
    require(korva::IsDigit(digits.left(1)) || digits.isEmpty(), "OnlyDigit keeps digits");
    if (width > 0)
        require(korva::StrZero(text, width).size() == width, "StrZero has its width");
    require(korva::Vazio(text, width).size() >= text.size(), "Vazio never cuts");
    require(korva::Zeroesq(text, width).size() >= text.size(), "Zeroesq never cuts");
    require(korva::Right(text, width).size() <= std::max(0, width), "Right keeps at most its count");
    require(korva::Upper(text).size() == text.size(), "Upper keeps the length");
    require(!korva::TiraEnter(text).contains(u'\n') && !korva::TiraEnter(text).contains(u'\r'),
            "TiraEnter removes line breaks");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const QString code = QString::fromLatin1(kCodes[data[0] % std::size(kCodes)]);
    // Widths from -8 to 247 reach the zero and negative cases as well as the record widths.
    const int width = int(data[1]) - 8;
    const QString campo = QString::fromUtf8(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    checkField(code, campo, width);
    checkHelpers(campo, width);
    return 0;
}
