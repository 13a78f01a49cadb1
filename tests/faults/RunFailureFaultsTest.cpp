// Failures that end a generation run: the output folder refusing, vanishing or filling up, and
// values the encoder cannot read. Whatever the cause, the run's outcome is a failure with the
// cause's own message and the name of the file it stopped; that file is not left under its REM
// name (an earlier file of that name is gone too, its whole records written so far stay in
// NAME.rem.incompleto) and its row says it was not generated; no later file is touched and the
// log file keeps the empty log of the run's start.

#include "FaultSupport.h"
#include "FileBytes.h"

#include "core/FieldEncoder.h"
#include "database/Session.h"
#include "engine/GenerationRun.h"
#include "engine/RemWriter.h"
#include "engine/ValidationLog.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <sys/resource.h>

using namespace korva;
using namespace korva::engine;

namespace {

const char* const kFixture = R"SQL(
CREATE TABLE T_ITEM (EMPRESA INTEGER, SEQ INTEGER, NOME VARCHAR(20), MOMENTO TIMESTAMP, TEXTO VARCHAR(20));
COMMIT;
INSERT INTO T_ITEM VALUES (1, 1, 'Primeiro', '2015-01-31 10:30:00', '12,50');
INSERT INTO T_ITEM VALUES (1, 2, 'Segundo', '2015-01-31 00:00:00', 'mil reais');
INSERT INTO T_ITEM VALUES (1, 3, 'Terceiro', '2015-02-01 00:00:00', '1,00');
COMMIT;
)SQL";

// 3000 rows of 102 bytes: about 300 KB, far more than the small disk holds. (A recursion of its
// own stops at 1024 levels, hence the cross join.)
const QString kManyRows = QStringLiteral(
    "WITH RECURSIVE N AS (SELECT 1 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM N WHERE I < 1000) "
    "SELECT 1 AS EMPRESA, N.I AS SEQ, 'linha ' || N.I AS NOME FROM N CROSS JOIN "
    "(SELECT 1 AS K FROM RDB$DATABASE UNION ALL SELECT 2 FROM RDB$DATABASE UNION ALL SELECT 3 FROM RDB$DATABASE) K");

Layout itemLayout(const QString& arqREM)
{
    Layout layout;
    layout.arqREM = arqREM;
    layout.query = [](const RunValues&) { return QStringLiteral("SELECT * FROM T_ITEM ORDER BY SEQ"); };
    layout.fields = {{column("SEQ"), FieldCode::N, 2}, {column("NOME"), FieldCode::S, 10}};
    return layout;
}

// Where the filesystem cannot be mounted: the same failure through the file-size limit of this
// process, with SIGXFSZ ignored so that the write fails instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

class Observer : public RunObserver {
public:
    std::function<void(const QString& file, int rowsDone)> atFixedPoint;
    std::vector<FileRow> created;
    std::vector<FileRow> closed;

    void fileRowCreated(const FileRow& row) override { created.push_back(row); }
    void progress(int done, int) override { done_ = done; }
    void fileClosed(const FileRow& row) override { closed.push_back(row); }
    void processEvents() override
    {
        if (atFixedPoint && !created.empty())
            atFixedPoint(created.back().arquivo, done_);
    }

private:
    int done_ = 0;
};

class RunFailureFaultsTest : public ::testing::Test {
protected:
    RunFailureFaultsTest()
        : installation_({test::SqlScript::accountingSchema(), test::SqlScript::text(kFixture)}),
          session_(installation_.installation())
    {
    }

    QString out() const { return installation_.programDir() + "out/"; }
    QString logPath() const { return installation_.programDir() + "LOG_ERROS.XML"; }

    RunResult run(const LayoutCatalog& catalog, Observer& observer)
    {
        GenerationRun generation(session_.connection(), catalog, "2015", logPath(), observer);
        RunRequest request;
        request.empresa = "1";
        request.mes = "01";
        request.pasta = out();
        request.selection = FileSelection::initial();
        request.selection.keepOnly({"ACAOGOVERNO", "PROGRAMATRABALHO", "DOTACAO"});
        return generation.run(request);
    }

    test::TempInstallation installation_;
    Session session_;
};

TEST_F(RunFailureFaultsTest, EveryFailureEndsTheRunWithNothingReportedAsSuccess)
{
    struct Case {
        const char* name;
        std::function<void(Layout& failing)> breakLayout;   // the second file's layout
        std::function<bool(std::unique_ptr<faults::MountedFolder>&)> arrange;  // false: cannot be arranged here
        std::function<void(const QString& file, int rowsDone)> atFixedPoint;
        const char* message;
        bool failingFileCreated;
        const char* keptLines = nullptr;  // the stopped file's row: lines kept, when known
        std::size_t failingPosition = 1;  // which of the three files the failure stops
    };
    const QString folder = out();
    const Case cases[] = {
        {"a folder holds the output file's name", {},
         [&](auto&) { return QDir().mkpath(folder + "programatrabalho.rem/x"); }, {},
         "Não foi possível apagar o arquivo", false},
        {"output folder not writable", {},
         [&](auto& mount) {
             mount = std::make_unique<faults::MountedFolder>(folder, 65536, true);
             return mount->isMounted();
         },
         {}, "Não foi possível criar o arquivo", false, nullptr, 0},
        {"output folder removed during the run", {}, [](auto&) { return true; },
         [&](const QString& file, int rowsDone) {
             if (file == "programatrabalho.rem" && rowsDone == 2)
                 QDir(folder).removeRecursively();
         },
         "não existe mais", true},
        {"disk full",
         [](Layout& l) { l.query = [](const RunValues&) { return kManyRows; }; l.fields.push_back({column("NOME"), FieldCode::S, 90}); },
         [&](auto& mount) {
             mount = std::make_unique<faults::MountedFolder>(folder, 65536);
             return true;  // without the mount, a file-size limit stands in for it
         },
         {}, "Não foi possível gravar o arquivo", true},
        {"date column holding a time",
         [](Layout& l) { l.fields.push_back({column("MOMENTO"), FieldCode::D, 8}); }, [](auto&) { return true; }, {},
         "'31/01/2015 10:30:00' não é uma data válida", true, "0"},
        {"amount column holding text, at the second row",
         [](Layout& l) { l.fields.push_back({column("TEXTO"), FieldCode::V, 10}); }, [](auto&) { return true; }, {},
         "'mil reais' não é um valor numérico válido", true, "1"},
        {"result without EMPRESA",
         [](Layout& l) { l.query = [](const RunValues&) { return QString("SELECT SEQ, NOME FROM T_ITEM"); }; },
         [](auto&) { return true; }, {}, "EMPRESA", true},
        {"database refusing the query",
         [](Layout& l) { l.query = [](const RunValues&) { return QString("SELECT * FROM T_NAO_EXISTE"); }; },
         [](auto&) { return true; }, {}, "T_NAO_EXISTE", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        std::unique_ptr<faults::MountedFolder> mount;
        if (!c.arrange(mount)) {
            std::cout << "[ SKIPPED  ] case \"" << c.name << "\": needs mounting, which this user cannot do\n";
            continue;
        }
        // An earlier run's files: the stopped one must not pass for this run's.
        for (const char* name : {"programatrabalho.rem", "programatrabalho.rem.incompleto"}) {
            QFile earlier(folder + name);
            if (!earlier.exists() && earlier.open(QIODevice::WriteOnly))
                earlier.write("de uma geração anterior\r\n");
        }
        LayoutCatalog catalog;
        catalog.add(itemLayout("ACAOGOVERNO.REM"));
        Layout failing = itemLayout("PROGRAMATRABALHO.REM");
        if (c.breakLayout)
            c.breakLayout(failing);
        catalog.add(failing);
        catalog.add(itemLayout("DOTACAO.REM"));
        Observer observer;
        observer.atFixedPoint = c.atFixedPoint;

        RunResult result;
        if (mount && !mount->isMounted()) {
            session_.connection();  // attached before the limit: it is meant for the output only
            const FileSizeLimit limit(65536);
            result = run(catalog, observer);
        } else {
            result = run(catalog, observer);
        }

        EXPECT_EQ(result.outcome, RunOutcome::Failed);
        EXPECT_TRUE(result.text.contains(c.message)) << result.text.toStdString();
        // The system's reason (English on most systems) follows the clerk's sentence on its own line.
        if (QByteArray(c.message).startsWith("Não foi possível")) {
            EXPECT_TRUE(result.text.contains(".\nMensagem do sistema: ")) << result.text.toStdString();
        }
        const std::size_t position = c.failingPosition;
        const QString stoppedFile = position == 0 ? "acaogoverno.rem" : "programatrabalho.rem";
        EXPECT_TRUE(result.text.contains("O arquivo " + stoppedFile + " não foi gerado")) << result.text.toStdString();
        EXPECT_FALSE(result.cancelled);
        EXPECT_EQ(result.notGenerated, stoppedFile);
        ASSERT_EQ(observer.created.size(), position + 1) << "nothing after the failing file is started";
        ASSERT_EQ(observer.closed.size(), position + 1) << "every started row is completed";
        if (position == 1) {
            EXPECT_EQ(observer.closed[0].stateImage, 1);
        }
        const FileRow& stopped = observer.closed[position];
        EXPECT_EQ(stopped.stateImage, kNotGeneratedImage);
        EXPECT_EQ(stopped.status, kNotGeneratedStatus);
        EXPECT_EQ(stopped.resultado, QStringLiteral("NÃO GERADO: ERRO!"));
        if (c.keptLines) {
            EXPECT_EQ(stopped.linhas, c.keptLines);
        }

        if (QDir(folder).exists() && position == 1) {
            EXPECT_EQ(test::readBytes(folder + "acaogoverno.rem"), QByteArray("01Primeiro  \r\n02Segundo   \r\n03Terceiro  \r\n"));
            EXPECT_EQ(QFileInfo(folder + "programatrabalho.rem").isFile(), false) << "no REM file of that name is left";
            const QString kept = folder + "programatrabalho.rem.incompleto";
            EXPECT_EQ(QFileInfo::exists(kept), c.failingFileCreated);
            EXPECT_EQ(result.keptIn, c.failingFileCreated ? "programatrabalho.rem.incompleto" : "");
            if (c.failingFileCreated) {
                EXPECT_FALSE(test::readBytes(kept).contains("anterior")) << "the earlier run's records are gone";
                EXPECT_TRUE(faults::holdsWholeRecords(test::readBytes(kept)));
            }
            EXPECT_FALSE(QFileInfo::exists(folder + "dotacao.rem"));
        }
        const auto saved = ValidationLog::load(logPath());
        ASSERT_EQ(saved.size(), 1u) << "the log says the run was interrupted and where";
        EXPECT_EQ(saved[0].arquivo, stoppedFile.toUpper());
        EXPECT_EQ(saved[0].descricao, QStringLiteral("GERAÇÃO INTERROMPIDA POR UM ERRO: ARQUIVO NÃO GERADO"));
        mount.reset();
    }
}

// The command line ends such a run with exit status 2 and the cause on stderr.
TEST(RunFailureFaults, CommandLineRunEndedByAFullDiskExitsWithTwo)
{
    faults::DemoInstallation installation;
    const faults::MountedFolder disk(installation.outputFolder(), 8192);
    if (!disk.isMounted())
        GTEST_SKIP() << "mounting a small filesystem needs root";
    const QString parameters = installation.programDir() + "ARQ2015/KORVAPARAM.INI";

    const test::CommandOutcome r = test::runKorva(
        {"gerar", "--entidade", "1", "--mes", "1", "--pasta", installation.outputFolder()}, installation.programDir());
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains("Não foi possível gravar o arquivo " + installation.outputFolder())) << r.err.toStdString();
    EXPECT_FALSE(r.out.contains("Sucesso")) << r.out.toStdString();
    for (auto file = faults::filesIn(installation.outputFolder()); const QByteArray& bytes : file)
        EXPECT_TRUE(faults::holdsWholeRecords(bytes));
    const auto saved = ValidationLog::load(installation.logPath());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_TRUE(saved[0].descricao.startsWith(QStringLiteral("GERAÇÃO INTERROMPIDA POR UM ERRO"))) << saved[0].descricao.toStdString();
    EXPECT_TRUE(QFile::exists(parameters)) << "the choices were remembered before the run";
}

}  // namespace
