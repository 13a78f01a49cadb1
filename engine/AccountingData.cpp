#include "engine/AccountingData.h"

#include "database/Connection.h"

namespace korva::engine {

namespace {

int requireColumn(const db::ResultSet& rows, const char16_t* name, const QString& table)
{
    const int column = rows.columnIndex(name);
    if (column < 0)
        throw db::DatabaseError(QStringLiteral("A tabela %1 não tem a coluna %2.").arg(table, QString::fromUtf16(name)));
    return column;
}

}  // namespace

QString Entity::entry() const
{
    return (QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')) + QStringLiteral(" - ") + name).toUpper();
}

ClientRecord readClient(db::Connection& connection)
{
    auto rows = connection.query(QStringLiteral("select * from cadcli"));
    ClientRecord client;
    if (rows->next()) {
        auto text = [&](const char16_t* name) {
            const int column = rows->columnIndex(name);
            return column < 0 ? QString() : rows->text(column);
        };
        client.clnt1 = text(u"CLNT1");
        client.mexer = text(u"MEXER").trimmed();
        client.endere = text(u"ENDERE");
        client.cgc = text(u"CGC");
    }
    return client;
}

std::vector<Entity> readEntities(db::Connection& connection)
{
    auto rows = connection.query(QStringLiteral("SELECT * FROM TABEMPRESA"));
    const int number = requireColumn(*rows, u"EMPRESA", QStringLiteral("TABEMPRESA"));
    const int name = requireColumn(*rows, u"NOME", QStringLiteral("TABEMPRESA"));
    std::vector<Entity> entities;
    while (rows->next())
        entities.push_back({rows->text(number).trimmed().toInt(), rows->text(name).trimmed()});
    return entities;
}

int readScriptNumber(db::Connection& connection)
{
    auto rows = connection.query(QStringLiteral("SELECT * FROM VERSAO"));
    if (!rows->next())
        return -1;
    return rows->text(requireColumn(*rows, u"NROSCRIPT", QStringLiteral("VERSAO"))).trimmed().toInt();
}

QString outdatedScriptText()
{
    return QStringLiteral("A Tabela de Definições (TABDEF) está desatualizada!!!\rEntre no Módulo Principal > Menu "
                          "Atualização e efetue a atualização do mesmo!!!");
}

QString missingRevenueTableText()
{
    return QStringLiteral("Atualize os arquivos auxiliares do Tabdef. \"NUVEO - Auxiliares (Tabdef)\" \rNão é possível "
                          "prosseguir!");
}

QString unmappedRevenueText()
{
    return QStringLiteral("Existe(m) código(s) de receita do NUVEO não relacionado \rcom a receita do TCE\rAcesse o "
                          "formulário pelo menu lateral \rConfigurações>>Relacionar Receitas");
}

bool hasUnmappedRevenueCodes(db::Connection& connection)
{
    auto rows = connection.query(QStringLiteral(
        "SELECT DISTINCT A.CODRE FROM RECTAB A INNER JOIN RECDIS B ON B.CODRE = A.CODRE WHERE  B.extra = 'N'  AND "
        "SUBSTRING(A.CODRE FROM 1 FOR 2) NOT IN ('95')  and COALESCE(A.COD_TCE,'') = '' "));
    return rows->next();
}

void cleanUpChartOfAccounts(db::Connection& connection)
{
    try {
        connection.execute(QStringLiteral("update CONPLA_TCE A set A.CODIGO_TCE = null where A.CODIGO_TCE = '' "));
    } catch (const std::exception&) {
        // The clean-up is a courtesy to the suite; a refusal changes nothing for the run.
    }
}

}  // namespace korva::engine
