#include "core/FieldEncoder.h"

#include "core/TextHelpers.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <cstring>

// Every encoder writes straight into the record through a raw pointer: one resize of the
// record per field, no intermediate strings. A record is built from thousands of rows per
// file, so this path is kept free of regular expressions, locales and heap temporaries.

namespace korva {

ConversionError::ConversionError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

QString ConversionError::message() const
{
    return QString::fromUtf8(what());
}

namespace {

constexpr bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Grows `out` by `n` characters and returns where they start.
char16_t* grow(QString& out, qsizetype n)
{
    const qsizetype old = out.size();
    out.resize(old + n);
    return reinterpret_cast<char16_t*>(out.data()) + old;
}

void fill(char16_t* p, qsizetype n, char16_t c)
{
    std::fill(p, p + n, c);
}

// Characters that a numeric code (N, I) drops: separators of tax numbers, dates and phones.
constexpr bool droppedFromCode(char16_t c)
{
    return c == u' ' || c == u'.' || c == u'/' || c == u'x' || c == u'X' || c == u'-';
}

// Folding of C fields over Latin-1; characters above U+00FF pass unchanged.
constexpr std::array<char16_t, 256> makeFoldTable()
{
    std::array<char16_t, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = char16_t(i);
    t[10] = t[13] = t[u'&'] = u' ';
    t[u'\\'] = u'/';
    auto map = [&t](int first, int last, char16_t to) {
        for (int c = first; c <= last; ++c)
            t[c] = to;
    };
    for (int lower : {0, 0x20}) {
        const char16_t shift = char16_t(lower);
        map(0xC0 + lower, 0xC4 + lower, u'A' + shift);  // À Á Â Ã Ä
        map(0xC7 + lower, 0xC7 + lower, u'C' + shift);  // Ç
        map(0xC8 + lower, 0xCB + lower, u'E' + shift);  // È É Ê Ë
        map(0xCC + lower, 0xCF + lower, u'I' + shift);  // Ì Í Î Ï
        map(0xD1 + lower, 0xD1 + lower, u'N' + shift);  // Ñ
        map(0xD2 + lower, 0xD6 + lower, u'O' + shift);  // Ò Ó Ô Õ Ö
        map(0xD9 + lower, 0xDC + lower, u'U' + shift);  // Ù Ú Û Ü
    }
    return t;
}

constexpr std::array<char16_t, 256> foldTable = makeFoldTable();

constexpr char16_t fold(char16_t c)
{
    return c < 256 ? foldTable[c] : c;
}

// N and I: the leftmost `tamanho` kept characters, right-aligned with "0" on the left.
void appendCode(QString& out, QStringView campo, int tamanho)
{
    if (tamanho <= 0)
        return;
    char16_t* p = grow(out, tamanho);
    const char16_t* src = campo.utf16();
    qsizetype kept = 0;
    for (qsizetype i = 0; i < campo.size(); ++i) {
        if (droppedFromCode(src[i]))
            continue;
        p[kept++] = src[i];
        if (kept == tamanho)
            return;
    }
    const qsizetype pad = tamanho - kept;
    std::memmove(p + pad, p, size_t(kept) * sizeof(char16_t));
    fill(p, pad, u'0');
}

// S: the leftmost `tamanho` characters, left-aligned with " " on the right.
void appendText(QString& out, QStringView campo, int tamanho)
{
    if (tamanho <= 0)
        return;
    const qsizetype n = std::min<qsizetype>(campo.size(), tamanho);
    char16_t* p = grow(out, tamanho);
    if (n > 0)  // an empty value may have no characters at all, and memcpy wants a real source
        std::memcpy(p, campo.utf16(), size_t(n) * sizeof(char16_t));
    fill(p + n, tamanho - n, u' ');
}

// C: as S, with accents, line breaks, "&" and the backslash folded.
void appendFoldedText(QString& out, QStringView campo, int tamanho)
{
    if (tamanho <= 0)
        return;
    const qsizetype n = std::min<qsizetype>(campo.size(), tamanho);
    char16_t* p = grow(out, tamanho);
    const char16_t* src = campo.utf16();
    for (qsizetype i = 0; i < n; ++i)
        p[i] = fold(src[i]);
    fill(p + n, tamanho - n, u' ');
}

// Reads 1 to `maxDigits` digits at `pos`; returns -1 when there are none or too many.
int readNumber(QStringView s, qsizetype& pos, int minDigits, int maxDigits)
{
    int value = 0;
    int digits = 0;
    while (pos < s.size() && isAsciiDigit(s.utf16()[pos])) {
        if (++digits > maxDigits)
            return -1;
        value = value * 10 + (s.utf16()[pos] - u'0');
        ++pos;
    }
    return digits < minDigits ? -1 : value;
}

bool readSlash(QStringView s, qsizetype& pos)
{
    if (pos >= s.size() || s.utf16()[pos] != u'/')
        return false;
    ++pos;
    return true;
}

void writeDigits(char16_t* p, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        p[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
}

// D: "DD/MM/YYYY" (day and month may have one digit) to "YYYYMMDD"; blank gives zeros.
void appendDate(QString& out, QStringView campo)
{
    const QStringView s = trimBlanks(campo);
    if (s.isEmpty()) {
        fill(grow(out, 8), 8, u'0');
        return;
    }
    qsizetype pos = 0;
    const int day = readNumber(s, pos, 1, 2);
    const bool daySlash = day >= 0 && readSlash(s, pos);
    const int month = daySlash ? readNumber(s, pos, 1, 2) : -1;
    const bool monthSlash = month >= 0 && readSlash(s, pos);
    const int year = monthSlash ? readNumber(s, pos, 4, 4) : -1;
    if (year < 0 || pos != s.size() || !QDate::isValid(year, month, day))
        throw ConversionError(QStringLiteral("'%1' não é uma data válida").arg(campo));
    char16_t* p = grow(out, 8);
    writeDigits(p, year, 4);
    writeDigits(p + 4, month, 2);
    writeDigits(p + 6, day, 2);
}

bool allDigits(QStringView s)
{
    return std::all_of(s.utf16(), s.utf16() + s.size(), isAsciiDigit);
}

// V: the amount rounded to two decimals, "." as decimal point, "0" on the left up to
// `tamanho`, never cut. The value is read as digits and rounded on the digits, so no
// amount ever passes through binary floating point.
//
// Rounding: half up, away from zero (the third decimal decides, 5 and above round the
// magnitude up, the sign is applied afterwards): 0,125 -> 0.13 and -0,125 -> -0.13.
//
// Sign: a negative amount puts "-" in place of the first pad "0". When no pad "0" is
// left, the "-" is prepended instead: replacing a digit would write a different amount.
// An amount that rounds to zero is written without a sign.
void appendAmount(QString& out, QStringView campo, int tamanho)
{
    QStringView s = trimBlanks(campo);
    if (s.isEmpty())
        s = u"0";
    const bool negative = s.front() == u'-';
    if (negative)
        s = s.sliced(1);
    const qsizetype comma = s.indexOf(u',');
    QStringView integer = comma < 0 ? s : s.first(comma);
    const QStringView decimals = comma < 0 ? QStringView() : s.sliced(comma + 1);
    if (integer.isEmpty() || (comma >= 0 && decimals.isEmpty()) || !allDigits(integer) || !allDigits(decimals))
        throw ConversionError(QStringLiteral("'%1' não é um valor numérico válido").arg(campo));

    while (integer.size() > 1 && integer.front() == u'0')
        integer = integer.sliced(1);
    auto decimal = [&decimals](qsizetype i) { return i < decimals.size() ? decimals.utf16()[i] : u'0'; };

    // The two-decimal magnitude is the digit sequence integer + d1 + d2; rounding up adds 1
    // to its last digit, turning a trailing run of "9" into "0".
    const qsizetype seqLen = integer.size() + 2;
    auto digitAt = [&](qsizetype i) { return i < integer.size() ? integer.utf16()[i] : decimal(i - integer.size()); };
    const bool roundUp = decimal(2) >= u'5';
    qsizetype bumped = seqLen;  // the digit that receives the carry; -1 when all are "9"
    if (roundUp) {
        bumped = seqLen - 1;
        while (bumped >= 0 && digitAt(bumped) == u'9')
            --bumped;
    }
    const bool carryOut = bumped < 0;
    bool zero = !roundUp;
    for (qsizetype i = 0; zero && i < seqLen; ++i)
        zero = digitAt(i) == u'0';
    const bool withSign = negative && !zero;

    const qsizetype magnitudeLen = seqLen + 1 + (carryOut ? 1 : 0);
    const qsizetype fieldLen = withSign && magnitudeLen >= tamanho ? magnitudeLen + 1 : std::max<qsizetype>(magnitudeLen, tamanho);
    char16_t* p = grow(out, fieldLen);
    const qsizetype pad = fieldLen - magnitudeLen;
    fill(p, pad, u'0');
    if (withSign)
        p[0] = u'-';
    p += pad;
    if (carryOut)
        *p++ = u'1';
    for (qsizetype i = 0; i < seqLen; ++i) {
        if (i == integer.size())
            *p++ = u'.';
        const char16_t d = digitAt(i);
        *p++ = i < bumped ? d : i == bumped ? char16_t(d + 1) : u'0';
    }
}

// NDIR: "." and "," removed, then "0" appended until the text without its surrounding
// blanks reaches `tamanho`.
void appendDigitsPaddedRight(QString& out, QStringView campo, int tamanho)
{
    const char16_t* src = campo.utf16();
    const qsizetype n = campo.size();
    auto separator = [](char16_t c) { return c == u'.' || c == u','; };
    const qsizetype kept = n - std::count_if(src, src + n, separator);
    char16_t* p = grow(out, kept);
    qsizetype leading = kept;  // blanks before the first other character
    for (qsizetype i = 0, w = 0; i < n; ++i) {
        if (separator(src[i]))
            continue;
        if (leading == kept && !isBlankChar(src[i]))
            leading = w;
        p[w++] = src[i];
    }
    if (trimBlanks(QStringView(p, kept)).size() >= tamanho)
        return;
    // Once a "0" follows them, trailing blanks count; leading blanks never do.
    const qsizetype zeros = std::max<qsizetype>(1, tamanho - (kept - leading));
    fill(grow(out, zeros), zeros, u'0');
}

// V5: "," read as ".", integer part padded to 10 digits, at most five decimals kept.
void appendAmountFiveDecimals(QString& out, QStringView campo)
{
    constexpr qsizetype integerWidth = 10;
    constexpr qsizetype maxDecimals = 5;
    const char16_t* src = campo.utf16();
    const qsizetype n = campo.size();
    qsizetype point = -1;
    for (qsizetype i = 0; i + 1 < n && point < 0; ++i) {
        if (src[i] == u',' || src[i] == u'.')
            point = i;
    }
    const qsizetype integerLen = point < 0 ? n : point;
    const qsizetype pad = std::max<qsizetype>(0, integerWidth - integerLen);
    const qsizetype decimalsLen = point < 0 ? maxDecimals : std::min(maxDecimals, n - point - 1);
    char16_t* p = grow(out, pad + integerLen + 1 + decimalsLen);
    fill(p, pad, u'0');
    p += pad;
    for (qsizetype i = 0; i < integerLen; ++i)
        *p++ = src[i] == u',' ? u'.' : src[i];
    *p++ = u'.';
    for (qsizetype i = 0; i < decimalsLen; ++i) {
        const char16_t c = point < 0 ? u'0' : src[point + 1 + i];
        *p++ = c == u',' ? u'.' : c;
    }
}

}  // namespace

FieldCode fieldCodeFromText(QStringView tipo)
{
    if (tipo == u"N")
        return FieldCode::N;
    if (tipo == u"I")
        return FieldCode::I;
    if (tipo == u"D")
        return FieldCode::D;
    if (tipo == u"C")
        return FieldCode::C;
    if (tipo == u"NDIR")
        return FieldCode::NDIR;
    if (tipo == u"S")
        return FieldCode::S;
    if (tipo == u"V")
        return FieldCode::V;
    if (tipo == u"V5")
        return FieldCode::V5;
    return FieldCode::Other;
}

void appendField(QString& out, FieldCode code, QStringView campo, int tamanho)
{
    switch (code) {
    case FieldCode::N:
    case FieldCode::I:
        appendCode(out, campo, tamanho);
        return;
    case FieldCode::S:
        appendText(out, campo, tamanho);
        return;
    case FieldCode::C:
        appendFoldedText(out, campo, tamanho);
        return;
    case FieldCode::D:
        appendDate(out, campo);
        return;
    case FieldCode::V:
        appendAmount(out, campo, tamanho);
        return;
    case FieldCode::NDIR:
        appendDigitsPaddedRight(out, campo, tamanho);
        return;
    case FieldCode::V5:
        appendAmountFiveDecimals(out, campo);
        return;
    case FieldCode::Other:
        out.append(campo);
        return;
    }
}

QString Ret(const QString& tipo, const QString& campo, int tamanho)
{
    QString field;
    appendField(field, fieldCodeFromText(tipo), campo, tamanho);
    return field;
}

}  // namespace korva
