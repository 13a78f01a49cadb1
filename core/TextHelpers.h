#pragma once
// Small text helpers shared by the engine, the layouts and the revenue mapping.

#include <QChar>
#include <QString>

namespace korva {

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
