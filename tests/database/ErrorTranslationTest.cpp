// Database refusals turned into the user's messages, including the lock check over a second
// connection to a fixture database.

#include "TempInstallation.h"

#include "database/ErrorTranslation.h"

#include <gtest/gtest.h>

using namespace korva;
using db::UserMessage;

namespace {

const QString kGeneral = QStringLiteral("Ocorreram Problemas...\r");
const QString kPkHead = QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r");
const QString kFkHead = QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando "
                                       "alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:");

// No fragment below reaches the lock check, so no database is needed.
const Installation kNoInstallation(QStringLiteral("/korva-no-such-installation/"), QLatin1Char('/'));

QStringList texts(const db::ErrorTranslation& translation)
{
    QStringList list;
    for (const UserMessage& message : translation.messages)
        list << message.text;
    return list;
}

TEST(ErrorTranslation, EachFragmentGivesItsMessage)
{
    struct Case {
        const char* name;
        QString msg;
        QStringList expected;
    };
    const QString fk = QStringLiteral("violation of FOREIGN KEY constraint \"FK_RECDIS_RECTAB\" on table \"RECDIS\"");
    const QString unique = QStringLiteral("attempt to store duplicate value in unique index \"RDB$PRIMARY7\"");
    const QString anulado = QStringLiteral("exception 12\n-Erro VALOR_MENOR_ANULADO \"EMPENHO 10\" fim");
    const QString column = QStringLiteral("Dynamic SQL Error\n-Column unknown\n-COD_TCEX");
    const Case cases[] = {
        {"no fragment", QStringLiteral("Something odd"), {kGeneral + QStringLiteral("Something odd")}},
        {"foreign key stops at the closing quote", fk, {kFkHead + QStringLiteral("\nFK_RECDIS_RECTAB\"")}},
        {"foreign key without a quote runs to the end", QStringLiteral("bad fk_x here"),
         {kFkHead + QStringLiteral("\nfk_x here")}},
        {"foreign key before primary key", QStringLiteral("FK_A\" and PK_B"),
         {kFkHead + QStringLiteral("\nFK_A\""), kPkHead + QStringLiteral("FK_A\" AND PK_B")}},
        {"unique index shows the upper-cased text", unique, {kPkHead + unique.toUpper()}},
        {"check that would leave a negative value", anulado,
         {QStringLiteral("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido já "
                         "existir uma anulação! \rA Operação será cancelada.\r\r Checagem:\nVALOR_MENOR_ANULADO \"")}},
        {"required field", QStringLiteral("validation error: column CODRE must have a value"),
         {QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor")}},
        {"unknown column", column,
         {QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do "
                         "TABDEF...\r\rPode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não "
                         "Encontrado:DYNAMIC SQL ERROR\n-COLUMN UNKNOWN\n-COD_TCEX")}},
        {"upper-case Ç is not the lock fragment", QStringLiteral("OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!"),
         {kGeneral + QStringLiteral("OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const db::ErrorTranslation translation = db::Tratar_Erro(c.msg, kNoInstallation);
        EXPECT_EQ(texts(translation), c.expected);
        EXPECT_FALSE(translation.endsProgram);
        for (const UserMessage& message : translation.messages) {
            EXPECT_EQ(message.caption, QStringLiteral("Erro"));
            EXPECT_EQ(message.icon, UserMessage::Icon::Error);
            EXPECT_FALSE(message.ownedByApplication);
        }
    }
}

TEST(ErrorTranslation, DeadlockWarnsAndEndsTheProgram)
{
    const QString msg = QStringLiteral("deadlock\n-update conflicts with concurrent update");
    const db::ErrorTranslation translation = db::Tratar_Erro(msg, kNoInstallation);
    ASSERT_EQ(translation.messages.size(), 1u);
    const UserMessage& box = translation.messages.front();
    EXPECT_EQ(box.caption, QStringLiteral("Atenção"));
    EXPECT_EQ(box.icon, UserMessage::Icon::Warning);
    EXPECT_TRUE(box.ownedByApplication);
    EXPECT_EQ(box.text, QStringLiteral("Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir "
                                       "o problema entre em contato com seu representante ou suporte técnico, informando "
                                       "o problema abaixo.\r\rDescrição do problema: \r")
                            + msg);
    EXPECT_TRUE(translation.endsProgram);
}

class LockCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        installation_ = new test::TempInstallation({test::SqlScript::text(QStringLiteral(
            "CREATE TABLE CADCLI (CLNT1 VARCHAR(60), MEXER CHAR(4), BLOQBANCO CHAR(1), BLOQNOME VARCHAR(40), "
            "BLOQMSG VARCHAR(200));\n"
            "INSERT INTO CADCLI VALUES ('PREFEITURA', '2015', 'S', 'JOÃO DA SILVA', 'Fechamento do mês');\n"
            "COMMIT;\n"))});
    }
    static void TearDownTestSuite()
    {
        delete installation_;
        installation_ = nullptr;
    }

    static void setBloqBanco(const char* value)
    {
        installation_->setIniValue(QStringLiteral("Ano"), QStringLiteral("2015"));
        test::runScript(installation_->databasePath(),
                        test::SqlScript::text(QStringLiteral("UPDATE CADCLI SET BLOQBANCO = '%1';\nCOMMIT;\n").arg(value)));
    }

    static test::TempInstallation* installation_;
};

test::TempInstallation* LockCheck::installation_ = nullptr;

TEST_F(LockCheck, LockedDatabaseNamesWhoLockedItAndWhy)
{
    setBloqBanco("S");
    // ASCII letters match in any case; the accented ones as the fragment has them.
    for (const QString& msg : {QStringLiteral("Operação não permitida, banco de dados bloqueado!"),
                               QStringLiteral("OPERAçãO não PERMITIDA, banco DE dados BLOQUEADO! (gatilho)"),
                               QStringLiteral("Falha catastrófica")}) {
        SCOPED_TRACE(msg.toStdString());
        EXPECT_EQ(texts(db::Tratar_Erro(msg, installation_->installation())),
                  QStringList{QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para "
                                             "manutenção!\r\rA Operação será cancelada.\r\rUsuário responsável pelo "
                                             "bloqueio: JOÃO DA SILVA\rMensagem do usuário: Fechamento do mês\r\rErro:")
                              + msg});
    }
}

TEST_F(LockCheck, UnlockedDatabaseShowsTheBareText)
{
    const QString msg = QStringLiteral("Operação não permitida, banco de dados bloqueado!");
    for (const char* flag : {"s", "N"}) {
        SCOPED_TRACE(flag);
        setBloqBanco(flag);
        EXPECT_EQ(texts(db::Tratar_Erro(msg, installation_->installation())), QStringList{msg});
    }
}

TEST_F(LockCheck, UnreachableDatabaseFallsBackToTheGeneralMessage)
{
    installation_->setIniValue(QStringLiteral("Ano"), QStringLiteral("2031"));
    const QString msg = QStringLiteral("Falha catastrófica");
    EXPECT_EQ(texts(db::Tratar_Erro(msg, installation_->installation())), QStringList{kGeneral + msg});
    installation_->setIniValue(QStringLiteral("Ano"), QStringLiteral("2015"));
}

}  // namespace
