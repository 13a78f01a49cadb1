// Faults of the revenue mapping save: the process killed in the middle of the transaction, and a
// database the suite locked for maintenance. Either way no code of the mapping is half saved.

#include "FaultSupport.h"

#include "database/Connection.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace korva;

namespace {

// RECTAB's court codes by revenue code, read through a connection of this process that is
// closed again before any child opens the database.
QMap<QString, QString> courtCodes(const QString& database)
{
    db::ConnectionSettings settings;
    settings.clientLibrary = db::defaultClientLibrary();
    settings.database = database;
    const auto connection = db::Connection::open(settings);
    auto rows = connection->query("SELECT CODRE, COD_TCE FROM RECTAB");
    QMap<QString, QString> codes;
    while (rows->next())
        codes.insert(rows->text(0), rows->isNull(1) ? QStringLiteral("<null>") : rows->text(1));
    return codes;
}

struct ChildOutcome {
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    QString err;
};

ChildOutcome saveInChild(const QString& database, const QString& code, const QString& killAt)
{
    QProcess child;
    child.start(MAPPING_SAVE_CHILD, {database, code, killAt});
    child.waitForFinished(120000);
    return {child.exitStatus(), child.exitCode(), QString::fromLocal8Bit(child.readAllStandardError())};
}

class MappingFaultsTest : public ::testing::Test {
protected:
    faults::DemoInstallation installation_;
};

TEST_F(MappingFaultsTest, SaveKilledMidTransactionLeavesNothingSaved)
{
    const QString database = installation_.databasePath();
    const QMap<QString, QString> before = courtCodes(database);
    ASSERT_GE(before.size(), 5);

    // After the first update, after a few, and with every update done but the commit not sent.
    for (const QString killAt : {"1", "3", "commit"}) {
        SCOPED_TRACE(killAt.toStdString());
        const ChildOutcome killed = saveInChild(database, "9999999999", killAt);
        EXPECT_EQ(killed.exitStatus, QProcess::CrashExit) << killed.err.toStdString();
        EXPECT_EQ(courtCodes(database), before) << "a killed save changes nothing";
    }

    // The same save, not killed, does write: the check above can see a change.
    const ChildOutcome saved = saveInChild(database, "9999999999", "0");
    EXPECT_EQ(saved.exitStatus, QProcess::NormalExit);
    EXPECT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    const QMap<QString, QString> after = courtCodes(database);
    int changed = 0;
    for (auto code = after.begin(); code != after.end(); ++code) {
        if (code.value() != before.value(code.key())) {
            EXPECT_EQ(code.value(), "9999999999") << code.key().toStdString();
            ++changed;
        }
    }
    EXPECT_GE(changed, 5);
}

TEST_F(MappingFaultsTest, LockedDatabaseRefusesTheSaveAndSaysWhoLockedIt)
{
    test::runScript(installation_.databasePath(), test::SqlScript::text(R"SQL(
CREATE EXCEPTION E_BLOQUEADO 'Operação não permitida, banco de dados bloqueado!';
SET TERM ^ ;
CREATE TRIGGER RECTAB_BLOQUEIO FOR RECTAB BEFORE UPDATE AS
BEGIN
  IF (EXISTS(SELECT 1 FROM CADCLI WHERE BLOQBANCO = 'S')) THEN EXCEPTION E_BLOQUEADO;
END^
SET TERM ; ^
COMMIT;
UPDATE RECTAB SET COD_TCE = NULL;
UPDATE CADCLI SET BLOQBANCO = 'S', BLOQNOME = 'MARIA D''ÁVILA', BLOQMSG = 'Fechamento de 100% do mês';
COMMIT;
)SQL"));
    const QMap<QString, QString> before = courtCodes(installation_.databasePath());

    const test::CommandOutcome r =
        test::runKorva({"receitas", "--automatico", "--salvar"}, installation_.programDir());
    EXPECT_EQ(r.status, 1) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Operação não permitida, banco de dados bloqueado para manutenção!")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("Usuário responsável pelo bloqueio: MARIA D'ÁVILA"));
    EXPECT_TRUE(r.err.contains("Mensagem do usuário: Fechamento de 100% do mês"));
    EXPECT_TRUE(r.err.contains("Erro ao Gravar o Registro!"));
    EXPECT_FALSE(r.out.contains("Salvo com sucesso!"));
    EXPECT_EQ(courtCodes(installation_.databasePath()), before);
}

}  // namespace
