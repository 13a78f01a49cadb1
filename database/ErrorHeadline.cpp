#include "database/ErrorHeadline.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace korva::db {

namespace {

struct Headline {
    QStringList fragments;  // any of them, letter case ignored
    QString text;
};

// The first match wins: the more telling fragments come first.
const Headline kHeadlines[] = {
    {{"user name and password are not defined", "login failed"},
     QStringLiteral("O banco de dados recusou o usuário e a senha do sistema.")},
    {{"connection shutdown", "connection lost", "error writing data to the connection",
      "error reading data from the connection"},
     QStringLiteral("A conexão com o banco de dados foi interrompida.")},
    {{"i/o error", "no such file", "unavailable database", "unable to complete network request",
      "failed to establish a connection", "connection rejected", "is not a valid database",
      "cannot attach to", "could not load", "client library"},
     QStringLiteral("Não foi possível abrir o banco de dados.")},
    {{"shutdown"}, QStringLiteral("O banco de dados está fechado para manutenção.")},
    {{"lock conflict", "deadlock", "update conflicts"},
     QStringLiteral("Outro usuário está alterando os mesmos registros; tente novamente.")},
    {{"violation of primary or unique key", "duplicate value"},
     QStringLiteral("O registro já existe no banco de dados.")},
    {{"violation of foreign key"}, QStringLiteral("Existem registros que dependem deste registro.")},
    {{"table unknown", "column unknown", "procedure unknown", "function unknown"},
     QStringLiteral("O banco de dados não tem uma tabela ou coluna que o sistema usa: "
                    "atualize o banco do exercício (TABDEF).")},
    {{"conversion error", "arithmetic exception", "numeric overflow", "string truncation"},
     QStringLiteral("O banco de dados recusou um valor (conversão de tipo ou número grande demais).")},
    {{"dynamic sql error", "token unknown"}, QStringLiteral("O banco de dados recusou uma consulta do sistema.")},
};

const QString kGeneral = QStringLiteral("O banco de dados informou um erro.");

// Words that only a Portuguese sentence has; the engine's English never uses them.
const QStringList kPortugueseWords = {
    QStringLiteral("de"),  QStringLiteral("da"),     QStringLiteral("dos"),     QStringLiteral("das"),
    QStringLiteral("em"),  QStringLiteral("para"),   QStringLiteral("foi"),     QStringLiteral("uma"),
    QStringLiteral("ao"),  QStringLiteral("sem"),    QStringLiteral("banco"),   QStringLiteral("arquivo"),
    QStringLiteral("erro"), QStringLiteral("nao"),   QStringLiteral("existem"), QStringLiteral("selecione"),
    QStringLiteral("ocorreram"), QStringLiteral("problemas"), QStringLiteral("registro"), QStringLiteral("campo"),
};

bool isPortuguese(const QString& line)
{
    // Names in double quotes (files, tables) may be in any language.
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\""));
    QString words = line;
    words.remove(quoted);
    for (const QChar c : words) {
        if (QStringLiteral("ãõçáéíóúâêôàÃÕÇÁÉÍÓÚÂÊÔÀ").contains(c))
            return true;
    }
    static const QRegularExpression separator(QStringLiteral("[^A-Za-z]+"));
    for (const QString& word : words.toLower().split(separator, Qt::SkipEmptyParts)) {
        if (kPortugueseWords.contains(word))
            return true;
    }
    return false;
}

}  // namespace

QString withPortugueseHeadline(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return kGeneral;
    static const QRegularExpression lineBreak(QStringLiteral("[\r\n]"));
    if (isPortuguese(trimmed.section(lineBreak, 0, 0)))
        return text;
    const QString lower = trimmed.toLower();
    QString headline = kGeneral;
    for (const Headline& candidate : kHeadlines) {
        const bool matches = std::any_of(candidate.fragments.begin(), candidate.fragments.end(),
                                         [&lower](const QString& fragment) { return lower.contains(fragment); });
        if (matches) {
            headline = candidate.text;
            break;
        }
    }
    return headline + QLatin1Char('\n') + trimmed;
}

}  // namespace korva::db
