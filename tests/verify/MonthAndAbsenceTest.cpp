// A folder reused across months: files whose records are dated in another month, REM files
// missing from the month's groups, and the leftover of a run that did not finish or is still running.

#include "DeadProcess.h"
#include "RemFolderBuilder.h"
#include "layouts/AllLayouts.h"
#include "verify/ExpectedFiles.h"
#include "verify/FolderVerifier.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <gtest/gtest.h>

using namespace korva;

namespace {

const test::Columns kCommitment{{"EMPENHO", "7"}, {"NEMPG", "7"}, {"ANO_EMPENHO", "2015"}, {"UNIDADE", "020101"}};

test::Columns dated(const char* column, const char* date)
{
    test::Columns columns = kCommitment;
    columns.insert(column, date);
    return columns;
}

QStringList lines(const verify::VerificationReport& report)
{
    QStringList found;
    for (const verify::VerificationFinding& f : report.findings)
        found << QStringLiteral("%1 %2:%3:%4 %5").arg(verify::severityText(f.severity), f.arquivo).arg(f.linha).arg(f.campo).arg(f.mensagem);
    return found;
}

verify::VerificationReport verifyFolder(const QString& folder, int month, const QStringList& expected = {})
{
    verify::VerificationOptions options;
    options.period.month = month;
    options.expectedFiles = expected;
    return verify::verifyFolder(folder, layouts::allLayouts(), options);
}

// February's commitments left beside March's liquidations and payments.
TEST(MonthAndAbsence, FilesDatedInAnotherMonthAreNamed)
{
    test::RemFolderBuilder folder;
    folder.record("EMPENHO.REM", dated("DATAE", "10/02/2015"))
        .record("EMPENHO.REM", dated("DATAE", "11/02/2015"))
        .record("LIQUIDACAO.REM", dated("DATAE", "15/03/2015"))
        .record("PAGAMENTOMENSAL.REM", dated("DTLAN", "20/03/2015"))
        .record("PAGAMENTOMENSAL.REM", dated("DTLAN", "21/03/2015"));
    const QString path = folder.write();
    const QString expected = QStringLiteral("ADVERTENCIA empenho.rem:1:16 arquivo de outro mês: 2 de 2 registro(s) com "
                                            "DATAE fora de 03/2015, o primeiro de 02/2015");
    // Told the month, or left to tell it from most of the records.
    for (const int month : {3, 0}) {
        const QStringList found = lines(verifyFolder(path, month));
        EXPECT_TRUE(found.contains(expected)) << found.join('\n').toStdString();
        EXPECT_EQ(found.filter("outro mês").size(), 1) << found.join('\n').toStdString();
    }
    const QStringList february = lines(verifyFolder(path, 2));
    EXPECT_EQ(february.filter("outro mês").size(), 2) << february.join('\n').toStdString();
}

// Each dated kind of file tells its month by its own date column.
TEST(MonthAndAbsence, EveryDatedFileTellsItsMonth)
{
    struct Case {
        const char* file;
        const char* column;
        int campo;
    };
    const Case cases[] = {
        {"EMPENHO.REM", "DATAE", 16},
        {"ESTORNOEMPENHO.REM", "DT_ESTORNO", 6},
        {"LIQUIDACAO.REM", "DATAE", 5},
        {"ANULACAOLIQUIDACAO.REM", "DATAE", 5},
        {"PAGAMENTOMENSAL.REM", "DTLAN", 6},
        {"ANULACAOPAGAMENTOMENSAL.REM", "DTLAN", 8},
        {"RETENCAOEMPENHO.REM", "DT_PAG", 8},
        {"MOVDOTMENSAL.REM", "DTLAN", 13},
    };
    for (const Case& c : cases) {
        test::RemFolderBuilder folder;
        folder.record(c.file, dated(c.column, "10/02/2015"));
        const QStringList found = lines(verifyFolder(folder.write(), 3)).filter("outro mês");
        const QString expected = QStringLiteral("ADVERTENCIA %1:1:%2 arquivo de outro mês: 1 de 1 registro(s) com %3 fora "
                                                "de 03/2015, o primeiro de 02/2015")
                                     .arg(QString::fromLatin1(c.file).toLower())
                                     .arg(c.campo)
                                     .arg(c.column);
        EXPECT_EQ(found, QStringList{expected}) << c.file;
    }
}

// The lock beside the files says whether a run is still writing them (its leftover is then the
// file being written) or died (the folder is not a whole generation), whatever machine it ran on.
TEST(MonthAndAbsence, AbsentFilesOfTheGroupsAndAnUnfinishedRun)
{
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray ownPid = QByteArray::number(QCoreApplication::applicationPid());
    const QByteArray deadPid = QByteArray::number(test::deadProcessId());
    const QByteArray started = "2026-03-14T12:00:00Z\n";
    const QString unfinished = "ERRO movconmensal.rem.incompleto:0:0 MOVCONMENSAL.REM não foi gerado por inteiro (a "
                               "geração foi cancelada ou falhou): gere o mês novamente antes de enviar";
    const QString beingWritten = "ADVERTENCIA movconmensal.rem.incompleto:0:0 MOVCONMENSAL.REM está sendo gravado pela "
                                 "geração em andamento";
    struct Case {
        const char* name;
        bool lockFile;
        QByteArray content;
        int ageSeconds;   // since the lock was last touched
        QString lockLine;  // the finding about the lock, from its start
        QString leftover;
        int exitStatus;
    };
    const Case cases[] = {
        {"no lock", false, {}, 0, {}, unfinished, 2},
        {"a run of this machine that is still running", true, ownPid + "\nkorva\n" + host + "\n" + started, 5,
         "ADVERTENCIA :0:0 uma geração iniciada em 14/03/2026 ", beingWritten, 1},
        {"a run of this machine whose process is gone", true, deadPid + "\nKORVA2015\n" + host + "\n" + started, 5,
         "ERRO :0:0 a geração de 14/03/2026 ", unfinished, 2},
        {"a run of another machine, touched a moment ago", true, "4242\nkorva\noutra-maquina\n" + started, 5,
         "ADVERTENCIA :0:0 uma geração iniciada em 14/03/2026 ", beingWritten, 1},
        {"a run of another machine, silent for three minutes", true, "4242\nkorva\noutra-maquina\n" + started, 180,
         "ERRO :0:0 a geração de 14/03/2026 ", unfinished, 2},
        {"an empty lock written a moment ago", true, {}, 5, "ADVERTENCIA :0:0 uma geração iniciada em ", beingWritten, 1},
        {"an empty lock untouched for three minutes", true, {}, 180, "ERRO :0:0 a geração de ", unfinished, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::RemFolderBuilder folder;
        folder.empty("CONTAS.REM").empty("MOVCONINICIAL.REM");
        const QString path = folder.write();
        QFile leftover(QDir(path).filePath("movconmensal.rem.incompleto"));
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        leftover.write("000000");
        leftover.close();
        if (c.lockFile) {
            QFile lock(QDir(path).filePath(".korva-geracao.lock"));
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            lock.write(c.content);
            lock.flush();
            ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-c.ageSeconds), QFileDevice::FileModificationTime));
            lock.close();
        }

        const verify::VerificationReport report = verifyFolder(path, 3, verify::expectedRemFiles(false, true, false, false));
        QStringList found = lines(report);
        if (!c.lockLine.isEmpty()) {
            ASSERT_FALSE(found.isEmpty());
            const QString lockLine = found.takeFirst();
            EXPECT_TRUE(lockLine.startsWith(c.lockLine)) << lockLine.toStdString();
            const bool names = c.content.isEmpty() ? lockLine.contains("a trava .korva-geracao.lock não diz qual programa a criou")
                                                   : lockLine.contains(" processo ");
            EXPECT_TRUE(names) << lockLine.toStdString();
        }
        // Errors first: they stop the sending.
        const QStringList absent = {"ADVERTENCIA :0:0 arquivo ausente: MOVCONMENSAL.REM",
                                    "ADVERTENCIA :0:0 arquivo ausente: MOVCONFINAL.REM"};
        EXPECT_EQ(found, c.leftover == unfinished ? QStringList{c.leftover} + absent : absent + QStringList{c.leftover});
        EXPECT_EQ(report.exitStatus(), c.exitStatus);
    }
}

TEST(MonthAndAbsence, EveryGroupTogetherExpectsTheThirtyThreeFiles)
{
    const QStringList all = verify::expectedRemFiles(true, true, true, true);
    EXPECT_EQ(all.size(), 33);
    EXPECT_FALSE(all.contains("PAGAMENTORETENCAOEMPENHO.REM"));
    const engine::LayoutCatalog catalog = layouts::allLayouts();
    for (const QString& name : all)
        EXPECT_NE(catalog.find(name), nullptr) << name.toStdString();
}

}  // namespace
