// The mapping editor's accounts read from and saved to a fixture database.

#include "TempDatabase.h"

#include "database/ErrorTranslation.h"
#include "mapping/MappingSave.h"

#include <gtest/gtest.h>
#include <chrono>
#include <future>
#include <thread>

using namespace korva;
using mapping::RevenueAccounts;

namespace {

// Account 101 and 201 share a code; 120 is extra-budgetary and 113 a deduction ("95"): both
// stay out of the editor. A CHECK refuses the court code "000" as a database refusal would.
const char* const kFixture = R"SQL(
INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'Prefeitura');
INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'Câmara');
INSERT INTO RECTAB (CODRE, NOMRE, COD_TCE) VALUES ('1.1.1.2.02.00', 'IPTU', NULL);
INSERT INTO RECTAB (CODRE, NOMRE, COD_TCE) VALUES ('1.3.2.5.01.00', 'Remuneração de Depósitos', NULL);
INSERT INTO RECTAB (CODRE, NOMRE, COD_TCE) VALUES ('1.9.1.1.38.00', 'Multas de Trânsito', NULL);
INSERT INTO RECTAB (CODRE, NOMRE, COD_TCE) VALUES ('2.1.8.8.1.01', 'INSS', NULL);
INSERT INTO RECTAB (CODRE, NOMRE, COD_TCE) VALUES ('9517.21.01.02', 'Dedução FPM', NULL);
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (101, 1, '1.3.2.5.01.00', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (201, 2, '1.3.2.5.01.00', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (102, 1, '1.1.1.2.02.00', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (103, 1, '1.9.1.1.38.00', 'N');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (120, 1, '2.1.8.8.1.01', 'S');
INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA) VALUES (113, 1, '9517.21.01.02', 'N');
INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC) VALUES (1, 102, '2015-03-02', 10.00);
COMMIT;
ALTER TABLE RECTAB ADD CONSTRAINT CHK_RECTAB_COD_TCE CHECK (COD_TCE IS NULL OR COD_TCE <> '000');
COMMIT;
)SQL";

// One database for the suite; every test starts from the fixture's codes.
class MappingDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        database_ = new test::TempDatabase(
            {test::SqlScript::accountingSchema(), test::SqlScript::text(QString::fromUtf8(kFixture))});
    }
    static void TearDownTestSuite()
    {
        delete database_;
        database_ = nullptr;
    }

    MappingDatabase() : connection_(db::Connection::open(database_->settings()))
    {
        connection_->execute(QStringLiteral("UPDATE RECTAB SET COD_TCE = NULL"));
        connection_->execute(QStringLiteral("UPDATE RECTAB SET COD_TCE = '1112020000' WHERE CODRE = '1.1.1.2.02.00'"));
        connection_->execute(QStringLiteral("UPDATE RECTAB SET COD_TCE = '   ' WHERE CODRE = '1.9.1.1.38.00'"));
        accounts_.load(*connection_);
    }

    // CODRE -> COD_TCE as stored, NULL shown as "<null>".
    QMap<QString, QString> stored() const
    {
        QMap<QString, QString> codes;
        const auto rows = connection_->query(QStringLiteral("SELECT CODRE, COD_TCE FROM RECTAB"));
        while (rows->next())
            codes.insert(rows->text(0), rows->isNull(1) ? QStringLiteral("<null>") : rows->text(1));
        return codes;
    }

    int row(const char* codre, int ficha) const { return accounts_.find(QString::fromLatin1(codre), ficha); }

    mapping::SaveOutcome save(int lockTimeoutSeconds = mapping::kSaveLockTimeoutSeconds)
    {
        const Installation noInstallation(QStringLiteral("/korva-no-such-installation/"), QLatin1Char('/'));
        return mapping::saveMapping(
            *connection_, accounts_,
            [&](const QString& text) {
                translated_ << text;
                return db::Tratar_Erro(text, noInstallation);
            },
            lockTimeoutSeconds);
    }

    static test::TempDatabase* database_;
    std::unique_ptr<db::Connection> connection_;
    RevenueAccounts accounts_;
    QStringList translated_;
};

test::TempDatabase* MappingDatabase::database_ = nullptr;

TEST_F(MappingDatabase, ListsBudgetAccountsByCodeWithDescriptions)
{
    ASSERT_EQ(accounts_.size(), 4);
    QStringList listed;
    for (int i = 0; i < accounts_.size(); ++i) {
        const mapping::RevenueAccount& a = accounts_.at(i);
        listed << QStringLiteral("%1|%2|%3|%4|%5").arg(a.COD_TCE, a.CODRE).arg(a.FICHA).arg(a.nomre, a.TEM_LANC);
    }
    listed.sort();  // rows sharing a code come in no fixed order
    EXPECT_EQ(listed, (QStringList{"   |1.9.1.1.38.00|103|Multas de Trânsito|N",
                                   "1112020000|1.1.1.2.02.00|102|IPTU|S",
                                   "|1.3.2.5.01.00|101|Remuneração de Depósitos|N",
                                   "|1.3.2.5.01.00|201|Remuneração de Depósitos|N"}));
    EXPECT_EQ(accounts_.at(0).CODRE, QStringLiteral("1.1.1.2.02.00"));
    EXPECT_EQ(accounts_.at(3).CODRE, QStringLiteral("1.9.1.1.38.00"));
}

TEST_F(MappingDatabase, SaveWritesEveryPendingCode)
{
    accounts_.setCourtCode(row("1.3.2.5.01.00", 101), QStringLiteral("1325010000"));
    accounts_.clearCourtCode(row("1.1.1.2.02.00", 102));
    const mapping::SaveOutcome outcome = save();

    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(outcome.Erros, 0);
    ASSERT_EQ(outcome.messages.size(), 1u);
    EXPECT_EQ(outcome.messages[0].text, QStringLiteral("Salvo com sucesso!"));
    EXPECT_EQ(outcome.messages[0].icon, db::UserMessage::Icon::Information);
    EXPECT_EQ(stored().value("1.3.2.5.01.00"), QStringLiteral("1325010000"));
    EXPECT_EQ(stored().value("1.1.1.2.02.00"), QStringLiteral("<null>"));
    EXPECT_FALSE(accounts_.hasPending());
}

TEST_F(MappingDatabase, AccountsSharingACodeKeepTheLastEdit)
{
    accounts_.setCourtCode(row("1.3.2.5.01.00", 201), QStringLiteral("111"));
    accounts_.setCourtCode(row("1.3.2.5.01.00", 101), QStringLiteral("222"));
    ASSERT_TRUE(save().saved);
    EXPECT_EQ(stored().value("1.3.2.5.01.00"), QStringLiteral("222"));

    accounts_.setCourtCode(row("1.3.2.5.01.00", 101), QStringLiteral("333"));
    accounts_.setCourtCode(row("1.3.2.5.01.00", 201), QStringLiteral("444"));
    ASSERT_TRUE(save().saved);
    EXPECT_EQ(stored().value("1.3.2.5.01.00"), QStringLiteral("444"));
}

TEST_F(MappingDatabase, OneRefusalKeepsTheDatabaseAsItWas)
{
    const QMap<QString, QString> before = stored();
    accounts_.setCourtCode(row("1.3.2.5.01.00", 101), QStringLiteral("1325010000"));
    accounts_.setCourtCode(row("1.1.1.2.02.00", 102), QStringLiteral("000"));  // refused by the CHECK
    accounts_.setCourtCode(row("1.9.1.1.38.00", 103), QStringLiteral("1911380000"));
    const mapping::SaveOutcome outcome = save();

    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.Erros, 1);
    EXPECT_EQ(stored(), before);
    ASSERT_EQ(translated_.size(), 1);
    EXPECT_TRUE(translated_[0].contains(QStringLiteral("CHK_RECTAB_COD_TCE"))) << translated_[0].toStdString();
    ASSERT_EQ(outcome.messages.size(), 2u);
    EXPECT_EQ(outcome.messages[0].text, QStringLiteral("Ocorreram Problemas...\r") + translated_[0]);
    EXPECT_EQ(outcome.messages[1].caption, QStringLiteral("Erro"));
    EXPECT_EQ(outcome.messages[1].text, QStringLiteral("Erro ao Gravar o Registro!"));
    EXPECT_TRUE(outcome.messages[1].ownedByApplication);

    // Every edit is still pending: once the refused code is corrected, one save writes them all.
    EXPECT_EQ(accounts_.pendingRows().size(), 3u);
    accounts_.setCourtCode(row("1.1.1.2.02.00", 102), QStringLiteral("1112020000"));
    ASSERT_TRUE(save().saved);
    EXPECT_EQ(stored().value("1.3.2.5.01.00"), QStringLiteral("1325010000"));
    EXPECT_EQ(stored().value("1.9.1.1.38.00"), QStringLiteral("1911380000"));
}

TEST_F(MappingDatabase, EveryUpdateIsTriedAndEachRefusalShown)
{
    const QMap<QString, QString> before = stored();
    accounts_.setCourtCode(row("1.1.1.2.02.00", 102), QStringLiteral("000"));  // refused
    accounts_.setCourtCode(row("1.3.2.5.01.00", 101), QStringLiteral("1325010000"));
    accounts_.setCourtCode(row("1.9.1.1.38.00", 103), QStringLiteral("000"));  // refused
    const mapping::SaveOutcome outcome = save();

    EXPECT_FALSE(outcome.saved);
    EXPECT_EQ(outcome.Erros, 2);
    EXPECT_EQ(stored(), before);
    ASSERT_EQ(translated_.size(), 2);
    ASSERT_EQ(outcome.messages.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(translated_[i].contains(QStringLiteral("CHK_RECTAB_COD_TCE"))) << translated_[i].toStdString();
        EXPECT_EQ(outcome.messages[std::size_t(i)].text, QStringLiteral("Ocorreram Problemas...\r") + translated_[i]);
    }
    EXPECT_EQ(outcome.messages[2].text, QStringLiteral("Erro ao Gravar o Registro!"));
}

// Another user changed revenue 1.1.1.2.02.00 and has not committed: the save waits a moment,
// says so, keeps every edit pending and leaves the program running.
TEST_F(MappingDatabase, ARevenueAnotherUserHoldsIsToldAndNothingIsSaved)
{
    const QMap<QString, QString> before = stored();
    const std::unique_ptr<db::Connection> otherUser = db::Connection::open(database_->settings());
    std::unique_ptr<db::Transaction> holding = otherUser->startTransaction();
    holding->execute(QStringLiteral("UPDATE RECTAB SET NOMRE = 'IPTU - outro usuário' WHERE CODRE = '1.1.1.2.02.00'"));
    accounts_.setCourtCode(row("1.3.2.5.01.00", 101), QStringLiteral("1325010000"));
    accounts_.setCourtCode(row("1.1.1.2.02.00", 102), QStringLiteral("1112029900"));

    // A save that waited for the other user without end would hang here: the other user then
    // gives up after a while, so the expectations below fail instead.
    std::promise<void> saveEnded;
    std::thread givingUp([&holding, ended = saveEnded.get_future()] {
        if (ended.wait_for(std::chrono::seconds(20)) == std::future_status::timeout)
            holding->commit();
    });
    const mapping::SaveOutcome outcome = save(1);
    saveEnded.set_value();
    givingUp.join();

    EXPECT_FALSE(outcome.saved);
    EXPECT_FALSE(outcome.endsProgram);
    EXPECT_TRUE(translated_.isEmpty()) << translated_.join('\n').toStdString();
    ASSERT_EQ(outcome.messages.size(), 2u);
    EXPECT_EQ(outcome.messages[0].text,
              QStringLiteral("Receita 1.1.1.2.02.00 (ficha 102): outro usuário está alterando a mesma receita; tente de novo."));
    EXPECT_EQ(outcome.messages[1].text, QStringLiteral("Erro ao Gravar o Registro!"));
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(accounts_.pendingRows().size(), 2u);

    // Once the other user is done, the same save goes through.
    holding->rollback();
    ASSERT_TRUE(save().saved);
    EXPECT_EQ(stored().value("1.1.1.2.02.00"), QStringLiteral("1112029900"));
    EXPECT_EQ(stored().value("1.3.2.5.01.00"), QStringLiteral("1325010000"));
}

// RECTAB.COD_TCE holds 18 characters: a longer code (from an imported file) is named before
// anything reaches the database.
TEST_F(MappingDatabase, ACodeLongerThanTheColumnIsRefusedBeforeTheSave)
{
    const QMap<QString, QString> before = stored();
    accounts_.setCourtCode(row("1.1.1.2.02.00", 102), QStringLiteral("1112020000"));
    accounts_.setCourtCode(row("1.3.2.5.01.00", 101), QStringLiteral("1234567890123456789012345"));
    const mapping::SaveOutcome outcome = save();

    EXPECT_FALSE(outcome.saved);
    EXPECT_FALSE(outcome.endsProgram);
    EXPECT_TRUE(translated_.isEmpty()) << translated_.join('\n').toStdString();
    ASSERT_EQ(outcome.messages.size(), 2u);
    EXPECT_EQ(outcome.messages[0].text,
              QStringLiteral("O código da receita do TCE tem no máximo 18 caracteres; nada foi gravado.\r\r"
                             "Receita 1.3.2.5.01.00 (ficha 101): código 1234567890123456789012345, com 25 caracteres."));
    EXPECT_EQ(outcome.messages[1].text, QStringLiteral("Erro ao Gravar o Registro!"));
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(accounts_.pendingRows().size(), 2u);
}

TEST_F(MappingDatabase, NothingPendingStillReportsSuccess)
{
    const QMap<QString, QString> before = stored();
    const mapping::SaveOutcome outcome = save();
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(stored(), before);
}

TEST_F(MappingDatabase, ReloadDropsPendingEdits)
{
    accounts_.setCourtCode(row("1.3.2.5.01.00", 101), QStringLiteral("1325010000"));
    accounts_.load(*connection_);
    EXPECT_FALSE(accounts_.hasPending());
    EXPECT_EQ(accounts_.at(row("1.3.2.5.01.00", 101)).COD_TCE, QString());
}

}  // namespace
