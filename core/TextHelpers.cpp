#include "core/TextHelpers.h"

namespace korva {

QString Vazio(const QString& campo, int tamanho)
{
    return campo.size() >= tamanho ? campo : campo + Replic(tamanho - int(campo.size()), u' ');
}

QString Zeroesq(const QString& campo, int tamanho)
{
    return campo.size() >= tamanho ? campo : Replic(tamanho - int(campo.size()), u'0') + campo;
}

bool Empty(const QString& inString)
{
    for (QChar c : inString) {
        if (c != u' ')
            return false;
    }
    return true;
}

QString OnlyDigit(const QString& inString)
{
    QString digits;
    digits.reserve(inString.size());
    for (QChar c : inString) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

// A substring test against "0123456789": meant for single characters, where it says
// whether the character is a decimal digit.
bool IsDigit(const QString& campo)
{
    return !campo.isEmpty() && QStringView(u"0123456789").contains(campo);
}

QString Upper(const QString& inString)
{
    QString upper = inString;
    for (QChar& c : upper) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return upper;
}

QString Right(const QString& inString, int numChars)
{
    if (numChars <= 0)
        return {};
    return inString.size() <= numChars ? inString : inString.right(numChars);
}

QString StrZero(const QString& texto, int casas)
{
    return Right(Zeroesq(OnlyDigit(texto), casas), casas);
}

QString Replic(int qtd, QChar carac)
{
    return qtd <= 0 ? QString() : QString(qtd, carac);
}

QString IifStr(bool quest, const QString& var1, const QString& var2)
{
    return quest ? var1 : var2;
}

QString TiraEnter(const QString& sTexto)
{
    QString text = sTexto;
    text.removeIf([](QChar c) { return c == u'\r' || c == u'\n'; });
    return text;
}

}  // namespace korva
