// korva receitas as a user runs it: the list, the automatic mapping, the exchange file, and a
// save the database refuses.

#include "KorvaCommand.h"
#include "TempInstallation.h"

#include "engine/DataPacket.h"

#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace korva;

namespace {

// 1.3.2.5.01.00 has one court code under its prefix, 1.7.2.1.01.02 two; account 202 shares
// the code of 102. Court codes longer than ten characters are refused by a CHECK.
const char* const kData = R"SQL(
INSERT INTO CADCLI (CLNT1, MEXER) VALUES ('PREFEITURA DE TESTE', '2015');
INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'Prefeitura');
INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'Câmara');
INSERT INTO RECTAB (CODRE, NOMRE, COD_TCE) VALUES ('1.1.1.2.02.00', 'IPTU', NULL);
INSERT INTO RECTAB (CODRE, NOMRE, COD_TCE) VALUES ('1.3.2.5.01.00', 'Remuneração de Depósitos', NULL);
INSERT INTO RECTAB (CODRE, NOMRE, COD_TCE) VALUES ('1.7.2.1.01.02', 'FPM', NULL);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (101, 1, '1.1.1.2.02.00', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (102, 1, '1.3.2.5.01.00', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (202, 2, '1.3.2.5.01.00', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (103, 1, '1.7.2.1.01.02', 'N');
COMMIT;
ALTER TABLE RECTAB ADD CONSTRAINT CHK_RECTAB_COD_TCE CHECK (COD_TCE IS NULL OR CHAR_LENGTH(COD_TCE) <= 10);
COMMIT;
)SQL";

using Result = test::CommandOutcome;

class ReceitasCommand : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        installation_ = new test::TempInstallation(
            {test::SqlScript::accountingSchema(), test::SqlScript::text(QString::fromUtf8(kData))});
    }
    static void TearDownTestSuite()
    {
        delete installation_;
        installation_ = nullptr;
    }

    ReceitasCommand()
    {
        setCodes("1112020000", "NULL");
        writeCourtTable({"1112020000", "1325010000", "1721010200", "1721010299"});
    }

    static void setCodes(const char* iptu, const char* remuneracao)
    {
        const auto literal = [](const char* code) {
            return QString::fromLatin1(code) == QLatin1String("NULL") ? QStringLiteral("NULL")
                                                                      : QStringLiteral("'%1'").arg(code);
        };
        test::runScript(installation_->databasePath(),
                        test::SqlScript::text(QStringLiteral("UPDATE RECTAB SET COD_TCE = NULL;\n"
                                                             "UPDATE RECTAB SET COD_TCE = %1 WHERE CODRE = '1.1.1.2.02.00';\n"
                                                             "UPDATE RECTAB SET COD_TCE = %2 WHERE CODRE = '1.3.2.5.01.00';\n"
                                                             "COMMIT;\n")
                                                  .arg(literal(iptu), literal(remuneracao))));
    }

    static void writeCourtTable(const QStringList& codes)
    {
        engine::DataPacket table;
        table.fields = {{"RECEITA", "string", 20}, {"NOME", "string", 200}, {"NIVEL", "string", 1},
                        {"REC_SUPERIOR", "string", 20}};
        for (const QString& code : codes)
            table.rows.push_back({code, QStringLiteral("Receita"), QStringLiteral("6"), std::nullopt});
        engine::writeDataPacket(installation_->tabdefDir() + QStringLiteral("AM_RECEITAS_2015.xml"), table);
    }

    // CODRE -> COD_TCE as stored ("" for NULL).
    static QMap<QString, QString> stored()
    {
        const auto connection = db::Connection::open(test::connectionSettings(installation_->databasePath()));
        QMap<QString, QString> codes;
        const auto rows = connection->query(QStringLiteral("SELECT CODRE, COD_TCE FROM RECTAB"));
        while (rows->next())
            codes.insert(rows->text(0), rows->text(1));
        return codes;
    }

    static Result korva(const QStringList& args)
    {
        return test::runKorva(QStringList{"receitas"} + args, installation_->programDir());
    }

    static test::TempInstallation* installation_;
};

test::TempInstallation* ReceitasCommand::installation_ = nullptr;

TEST_F(ReceitasCommand, ListMarksTheAccountsWithoutCourtCode)
{
    const Result r = korva({});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6) << r.out.toStdString();
    EXPECT_TRUE(lines[1].startsWith("  1112020000         1.1.1.2.02.00     101 IPTU")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("* (sem código)       1.3.2.5.01.00")) << lines[2].toStdString();
    EXPECT_TRUE(lines[4].startsWith("* (sem código)       1.7.2.1.01.02     103 FPM")) << lines[4].toStdString();
    EXPECT_EQ(lines[5], "4 conta(s) de receita; 3 sem código de receita do TCE (marcadas com *).");
}

TEST_F(ReceitasCommand, AutomaticMappingSavesOnlyWhenAsked)
{
    const QMap<QString, QString> before = stored();
    const Result preview = korva({"--automatico"});
    EXPECT_EQ(preview.status, 0) << preview.err.toStdString();
    EXPECT_TRUE(preview.out.contains("1.3.2.5.01.00 (ficha 102) -> 1325010000"));
    EXPECT_TRUE(preview.out.contains("Finalizado. \nPorem nem todas as Contas foram parametrizadas"));
    EXPECT_EQ(stored(), before);

    const Result saved = korva({"--automatico", "--salvar"});
    EXPECT_EQ(saved.status, 0) << saved.err.toStdString();
    EXPECT_TRUE(saved.out.contains("Salvo com sucesso!"));
    EXPECT_EQ(stored().value("1.3.2.5.01.00"), "1325010000");
    EXPECT_EQ(stored().value("1.7.2.1.01.02"), "");
}

TEST_F(ReceitasCommand, RefusedSaveChangesNothingAndSaysWhy)
{
    writeCourtTable({"132501000000"});  // twelve digits: the CHECK refuses it
    const QMap<QString, QString> before = stored();
    const Result r = korva({"--automatico", "--salvar"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("Erro: Ocorreram Problemas...\n")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("CHK_RECTAB_COD_TCE"));
    EXPECT_TRUE(r.err.contains("Erro: Erro ao Gravar o Registro!"));
    EXPECT_FALSE(r.out.contains("Salvo com sucesso!"));
    EXPECT_EQ(stored(), before);
}

// Another user changed the revenue and has not committed: the save gives up after a moment, says
// why in Portuguese and exits 1 (no "deadlock" ending the program).
TEST_F(ReceitasCommand, ARevenueAnotherUserHoldsIsToldAndNothingIsSaved)
{
    const QMap<QString, QString> before = stored();
    const auto otherUser = db::Connection::open(test::connectionSettings(installation_->databasePath()));
    const auto holding = otherUser->startTransaction();
    holding->execute(QStringLiteral("UPDATE RECTAB SET NOMRE = 'Outro usuário' WHERE CODRE = '1.3.2.5.01.00'"));
    const Result r = korva({"--automatico", "--salvar"});
    holding->rollback();

    EXPECT_EQ(r.status, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QRegularExpression(
        "Atenção: Receita 1\\.3\\.2\\.5\\.01\\.00 \\(ficha \\d+\\): outro usuário está alterando a mesma receita; tente de novo\\.")))
        << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Erro: Erro ao Gravar o Registro!"));
    EXPECT_FALSE(r.err.contains("deadlock")) << r.err.toStdString();
    EXPECT_EQ(stored(), before);
}

TEST_F(ReceitasCommand, ExportedMappingImportsBack)
{
    setCodes("1112020000", "1325010000");
    const QString file = installation_->programDir() + "relacionamento.xml";
    const Result exported = korva({"--exportar", file});
    EXPECT_EQ(exported.status, 0) << exported.err.toStdString();
    EXPECT_TRUE(exported.out.contains("Arquivo: \"" + file + "\" foi Salvo com Sucesso!"));
    EXPECT_EQ(engine::readDataPacket(file).rows.size(), 3u);

    setCodes("NULL", "NULL");
    const Result imported = korva({"--importar", file, "--salvar"});
    EXPECT_EQ(imported.status, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.out.contains("Operação Concluída com Sucesso!"));
    EXPECT_EQ(stored().value("1.1.1.2.02.00"), "1112020000");
    EXPECT_EQ(stored().value("1.3.2.5.01.00"), "1325010000");
}

TEST_F(ReceitasCommand, Refusals)
{
    struct Case {
        QStringList args;
        const char* message;
    };
    const Case cases[] = {
        {{"--salvar"}, "--salvar acompanha"},
        {{"--exportar"}, "precisa de um arquivo"},
        {{"--automatico", "--importar", "x.xml"}, "só uma"},
        {{"--depressa"}, "--depressa"},
        {{"--importar", "/nao/existe.xml"}, "Arquivo não encontrado: /nao/existe.xml"},
        {{"--exportar", "/nao/existe/x.xml"}, "Pasta inexistente"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const Result r = korva(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    }
}

}  // namespace
