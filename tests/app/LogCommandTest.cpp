// korva log --pdf: the printed validation log of the last run written without a window.

#include "KorvaCommand.h"
#include "TempInstallation.h"

#include "engine/ValidationLog.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace korva;

namespace {

const char* const kData = R"SQL(
INSERT INTO CADCLI (CLNT1, MEXER, ENDERE, CGC) VALUES ('PREFEITURA DE TESTE', '2015', 'RUA A', '11.222.333/0001-44');
INSERT INTO VERSAO (NROSCRIPT) VALUES (7245);
INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'Prefeitura de Teste');
COMMIT;
)SQL";

using Result = test::CommandOutcome;

}  // namespace

class LogCommandTest : public ::testing::Test {
protected:
    LogCommandTest() : installation_({test::SqlScript::accountingSchema(), test::SqlScript::text(kData)}) {}

    Result korva(const QStringList& args) { return test::runKorva(args, installation_.programDir()); }

    QString logPath() const { return installation_.programDir() + "LOG_ERROS.XML"; }
    QString pdfPath() const { return installation_.programDir() + "log.pdf"; }

    void saveLog(int messages) const
    {
        engine::ValidationLog log([] { return QDateTime(QDate(2015, 3, 31), QTime(10, 30)); });
        for (int i = 0; i < messages; ++i)
            log.Log("ATOS JURÍDICOS", i % 2 ? "COTACAO.REM" : "LICITACAO.REM", QStringLiteral("PROBLEMA %1").arg(i),
                    "Corrija no módulo de compras", i + 1, false);
        log.save(logPath());
    }

    test::TempInstallation installation_;
};

TEST_F(LogCommandTest, WritesThePrintedLogOrSaysWhyNot)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QStringList args;
        int status;
        const char* stdoutText;  // "" when nothing is expected there
        const char* stderrText;
        bool pdf;
    };
    const QString pdf = pdfPath();
    const Case cases[] = {
        {"no log file", [] {}, {"log", "--pdf", pdf}, 2, "", "Arquivo de Log não Econtrado!", false},
        {"log without messages", [this] { saveLog(0); }, {"log", "--pdf", pdf}, 1, "",
         "Não existe(m) erro(s) para a última geração de arquivos\ndo módulo Orçamento.", false},
        {"three messages", [this] { saveLog(3); }, {"log", "--pdf", pdf}, 0, "3 mensagem(ns) em 1 página(s)", "", true},
        {"no file named", [this] { saveLog(3); }, {"log"}, 2, "", "--pdf", false},
        {"damaged log",
         [this] {
             QFile file(logPath());
             file.open(QIODevice::WriteOnly);
             file.write("<DATAPACKET Version=\"2.0\"><METADATA>");
         },
         {"log", "--pdf", pdf}, 2, "", "LOG_ERROS.XML", false},
        {"folder of the PDF missing", [this] { saveLog(2); },
         {"log", "--pdf", installation_.programDir() + "nao-existe/log.pdf"}, 2, "", "nao-existe/log.pdf", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(logPath());
        QFile::remove(pdf);
        c.arrange();
        const Result r = korva(c.args);
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QString::fromUtf8(c.stdoutText))) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.stderrText))) << r.err.toStdString();
        QFile file(pdf);
        EXPECT_EQ(file.exists(), c.pdf);
        if (c.pdf) {
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_TRUE(file.read(5) == "%PDF-");
        }
    }
}
