// The files the generator writes for the demonstration months pass the verification: no error
// and no warning (none of the accounting checks, no file missing), March with January's folder
// given as the earlier month.

#include "TempInstallation.h"

#include "database/Session.h"
#include "verify/ExpectedFiles.h"
#include "verify/FolderVerifier.h"
#include "engine/GenerationRun.h"
#include "layouts/AllLayouts.h"
#include "FindingsText.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace korva;

namespace {

using test::describe;

class GeneratedMonth : public ::testing::Test {
protected:
    GeneratedMonth()
        : installation_({test::SqlScript::accountingSchema(),
                         test::SqlScript::file(qEnvironmentVariable("KORVA_SOURCE_DIR") + "/db/demo-data.sql")})
    {
        // The revenue files read the court's revenue table of the program's installation.
        qputenv("KORVA_DIR", installation_.programDir().toLocal8Bit());
        QFile::copy(qEnvironmentVariable("KORVA_SOURCE_DIR") + "/db/AM_RECEITAS_2015.xml",
                    installation_.tabdefDir() + "AM_RECEITAS_2015.xml");
    }

    // Every file of every group for entity 1, into a folder named after the month.
    QString generate(const QString& mes)
    {
        const QString folder = installation_.programDir() + mes;
        QDir().mkpath(folder);
        Session session(installation_.installation());
        const engine::LayoutCatalog catalog = layouts::allLayouts();
        engine::RunObserver observer;
        engine::GenerationRun run(session.connection(), catalog, "2015", installation_.programDir() + "LOG_ERROS.XML",
                                  observer);
        engine::RunRequest request;
        request.empresa = "1";
        request.mes = mes;
        request.pasta = folder;
        request.selection.rebuild(true, true, true, true, true);
        const engine::RunResult result = run.run(request);
        EXPECT_NE(result.outcome, engine::RunOutcome::Failed) << result.text.toStdString();
        return folder;
    }

    test::TempInstallation installation_;
};

// Each month as `korva verificar` checks it after `make demo`: every file of the four groups
// expected, March with January's folder as the earlier month.
TEST_F(GeneratedMonth, EveryMonthVerifiesClean)
{
    const QString january = generate("01");
    const QString march = generate("03");
    const engine::LayoutCatalog catalog = layouts::allLayouts();

    verify::VerificationOptions januaryOptions;
    januaryOptions.period = {1, 2015};
    januaryOptions.expectedFiles = verify::expectedRemFiles(true, true, true, true);
    const verify::VerificationReport first = verify::verifyFolder(january, catalog, januaryOptions);
    EXPECT_EQ(first.arquivos.size(), januaryOptions.expectedFiles.size());
    EXPECT_EQ(first.exitStatus(), 0) << describe(first);

    verify::VerificationOptions marchOptions;
    marchOptions.period = {3, 2015};
    const verify::VerificationReport alone = verify::verifyFolder(march, catalog, marchOptions);
    EXPECT_EQ(alone.count(verify::FindingSeverity::Erro), 0) << describe(alone);

    marchOptions.earlierFolders = {january};
    marchOptions.expectedFiles = verify::expectedRemFiles(true, true, true, true);
    const verify::VerificationReport third = verify::verifyFolder(march, catalog, marchOptions);
    EXPECT_EQ(third.exitStatus(), 0) << describe(third);
}

}  // namespace
