// korva log --pdf: the printed validation log of the last run written without a window.

#include "KorvaCommand.h"
#include "PrintedPdf.h"
#include "TempInstallation.h"

#include "engine/ValidationLog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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
    LogCommandTest() : installation_({test::SqlScript::accountingSchema(), test::SqlScript::text(kData)})
    {
        // Without a runtime folder (root in CI has none) Qt warns on stderr, where only the
        // program's own words are expected.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir_.path()));
    }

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

    QTemporaryDir runtimeDir_;
    test::TempInstallation installation_;
};

TEST_F(LogCommandTest, WritesThePrintedLogOrSaysWhyNot)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QStringList args;
        int status;
        const char* stdoutText;  // "": nothing may be printed there
        const char* stderrText;  // likewise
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
    const auto expectText = [](const QString& printed, const char* expected) {
        if (*expected)
            EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << printed.toStdString();
        else
            EXPECT_TRUE(printed.isEmpty()) << printed.toStdString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(logPath());
        QFile::remove(pdf);
        c.arrange();
        const Result r = korva(c.args);
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        expectText(r.out, c.stdoutText);
        expectText(r.err, c.stderrText);
        QFile file(pdf);
        EXPECT_EQ(file.exists(), c.pdf);
        if (c.pdf) {
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            EXPECT_TRUE(bytes.startsWith("%PDF-"));
            const test::PrintedPdf printed(bytes);
            EXPECT_EQ(printed.pages(), 1);
            const QStringList& texts = printed.texts();
            for (const char* line : {"PREFEITURA DE TESTE", "Arquivo: COTACAO.REM", "PROBLEMA 1",
                                     "Corrija no módulo de compras"})
                EXPECT_TRUE(texts.contains(QString::fromUtf8(line))) << line << " in " << texts.join(" | ").toStdString();
        }
    }
}
