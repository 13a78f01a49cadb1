// Values of the accounting data that are hostile to text handling: apostrophes, double quotes
// and "%" in names, control characters and over-long texts. They are data, never SQL or format
// strings; the generation writes them as the court's layout says, and the pre-submission check
// points at the records they break.

#include "FaultSupport.h"
#include "FileBytes.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace korva;

namespace {

class ValueFaultsTest : public ::testing::Test {
protected:
    void update(const QString& sql) const
    {
        test::runScript(installation_.databasePath(), test::SqlScript::text(sql + "\nCOMMIT;\n"));
    }

    faults::DemoInstallation installation_;
};

TEST_F(ValueFaultsTest, QuotesAndPercentInEntityNamesAreJustCharacters)
{
    update("UPDATE TABEMPRESA SET NOME = 'Câmara D''Ávila \"100%\" %s %1 %n' WHERE EMPRESA = 2;");
    const test::CommandOutcome info = test::runKorva({"info"}, installation_.programDir());
    EXPECT_EQ(info.status, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains("002 - CÂMARA D'ÁVILA \"100%\" %S %1 %N")) << info.out.toStdString();

    const test::CommandOutcome run = test::runKorva(
        {"gerar", "--entidade", "2", "--mes", "1", "--pasta", installation_.outputFolder(), "--grupos", "orcamento"},
        installation_.programDir());
    EXPECT_NE(run.status, 2) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(installation_.outputFolder() + "acaogoverno.rem"));
}

TEST_F(ValueFaultsTest, ControlCharactersAndOverLongTextsAreWrittenAsTheLayoutSaysAndCaught)
{
    // One action name with a line break, a tab and a bell; the others of 250 characters.
    update("UPDATE TABPROJATIV SET NOME = 'Ação' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'quebra' || ASCII_CHAR(9) "
           "|| 'tab' || ASCII_CHAR(7) WHERE PROJATIV = (SELECT MIN(PROJATIV) FROM TABPROJATIV);\n"
           "UPDATE TABPROJATIV SET NOME = LPAD('', 250, 'X') WHERE PROJATIV > (SELECT MIN(PROJATIV) FROM TABPROJATIV);");
    const QString out = installation_.outputFolder();
    const test::CommandOutcome run = test::runKorva(
        {"gerar", "--entidade", "1", "--mes", "1", "--pasta", out, "--grupos", "orcamento", "--arquivos", "ACAOGOVERNO"},
        installation_.programDir());
    EXPECT_NE(run.status, 2) << run.err.toStdString();

    const QByteArray file = test::readBytes(out + "acaogoverno.rem");
    EXPECT_TRUE(file.contains("A\xE7\xE3o\r\nquebra\ttab\x07")) << "an S value goes into the record unchanged";
    const QList<QByteArray> records = file.split('\n');
    bool longNameSeen = false;
    for (const QByteArray& record : records) {
        if (record.contains(QByteArray(100, 'X'))) {
            longNameSeen = true;
            EXPECT_EQ(record.size(), 353 + 1) << "a long name is cut to its fields, the record keeps its length";
        }
    }
    EXPECT_TRUE(longNameSeen);

    const test::CommandOutcome check = test::runKorva({"verificar", out, "--mes", "1"}, installation_.programDir());
    EXPECT_EQ(check.status, 2) << check.out.toStdString() << check.err.toStdString();
    EXPECT_TRUE((check.out + check.err).contains("acaogoverno.rem", Qt::CaseInsensitive)) << check.out.toStdString();
}

// The fiscal year is put into the queries unquoted, so the run refuses one that is not four digits.
TEST_F(ValueFaultsTest, FiscalYearThatIsNoNumberIsRefusedBeforeAnyQuery)
{
    update("UPDATE CADCLI SET MEXER = '1''--';");
    const test::CommandOutcome run = test::runKorva(
        {"gerar", "--entidade", "1", "--mes", "1", "--pasta", installation_.outputFolder()}, installation_.programDir());
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains("CADCLI.MEXER = '1'--'")) << run.err.toStdString();
    EXPECT_TRUE(QDir(installation_.outputFolder()).isEmpty());
}

}  // namespace
