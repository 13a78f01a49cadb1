#pragma once
// Small text helpers shared by the engine, the layouts and the revenue mapping.

#include <QChar>
#include <QString>
#include <QStringView>

namespace korva {

// The suite's trim takes every character up to the space as blank, control characters too.
constexpr bool isBlankChar(char16_t c)
{
    return c <= u' ';
}

// True when the text holds nothing but such blanks (or nothing at all).
inline bool isBlank(QStringView text)
{
    for (const QChar c : text) {
        if (!isBlankChar(c.unicode()))
            return false;
    }
    return true;
}

// The text without such blanks at either end.
inline QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankChar(text.utf16()[begin]))
        ++begin;
    while (end > begin && isBlankChar(text.utf16()[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

QString Vazio(const QString& campo, int tamanho);
QString Zeroesq(const QString& campo, int tamanho);
bool Empty(const QString& inString);
QString OnlyDigit(const QString& inString);
bool IsDigit(const QString& campo);
QString Upper(const QString& inString);
QString Right(const QString& inString, int numChars);
QString StrZero(const QString& texto, int casas);
QString Replic(int qtd, QChar carac);
QString IifStr(bool quest, const QString& var1, const QString& var2);
QString TiraEnter(const QString& sTexto);

}  // namespace korva
