// korva gerar ended from outside at different moments of a run, in a folder holding an earlier
// month's files of every kind: killed outright, asked to end (SIGTERM) with and without workers
// fetching ahead, and with its output read only up to the first line. Whatever the moment, no
// earlier file of a kind the run was asked for is left beside this run's files, every file left is
// whole, and a run that died is named by the verification of the folder.

#include "FaultSupport.h"

#include "engine/FolderLock.h"
#include "verify/ExpectedFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>

using namespace korva;

namespace {

const QByteArray kFebruary = "de fevereiro\r\n";

enum class Act { Kill, Terminate, ReadFirstLineOnly };
enum class Moment { HoldsTheFolder, FirstFileWritten, TenFilesWritten };

struct Case {
    const char* name;
    Act act;
    Moment moment;
    const char* workers;  // KORVA_PREFETCH_WORKERS
};

class InterruptedRunFaultsTest : public ::testing::TestWithParam<Case> {
protected:
    // Every kind of the month as February left it, one of them under an upper-case name.
    void fillWithFebruary() const
    {
        for (const QString& name : verify::expectedRemFiles(true, true, true, true)) {
            QFile file(out() + name.toLower());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(kFebruary);
        }
        QFile upper(out() + "EMPENHO.REM");
        ASSERT_TRUE(upper.open(QIODevice::WriteOnly));
        upper.write(kFebruary);
    }

    // REM files this run wrote whole so far.
    int filesWritten() const
    {
        int count = 0;
        for (const QFileInfo& info : QDir(out()).entryInfoList({"*.rem"}, QDir::Files)) {
            if (info.size() != kFebruary.size() || faults::filesIn(out()).value(info.fileName()) != kFebruary)
                ++count;
        }
        return count;
    }

    bool reached(Moment moment) const
    {
        switch (moment) {
        case Moment::HoldsTheFolder:
            return QFileInfo::exists(out() + engine::kRunLockFileName);
        case Moment::FirstFileWritten:
            return filesWritten() >= 1;
        case Moment::TenFilesWritten:
            return filesWritten() >= 10;
        }
        return false;
    }

    QString out() const { return demo_.outputFolder(); }

    faults::DemoInstallation demo_;
};

TEST_P(InterruptedRunFaultsTest, LeavesOnlyThisRunsWholeFiles)
{
    const Case& c = GetParam();
    fillWithFebruary();
    QProcess korva;
    QProcess reader;
    if (c.act == Act::ReadFirstLineOnly) {
        korva.setStandardOutputProcess(&reader);
        reader.start("head", {"-n", "1"});
    }
    QProcessEnvironment extra;
    extra.insert("KORVA_PREFETCH_WORKERS", c.workers);
    test::startKorva(korva, {"gerar", "--entidade", "1", "--mes", "1", "--pasta", out()}, demo_.programDir(), extra);
    ASSERT_TRUE(korva.waitForStarted());

    bool actedWhileRunning = false;
    if (c.act != Act::ReadFirstLineOnly) {
        QElapsedTimer waited;
        waited.start();
        while (korva.state() == QProcess::Running && !reached(c.moment) && waited.elapsed() < 120000)
            korva.waitForFinished(1);
        actedWhileRunning = korva.state() == QProcess::Running;
        if (c.act == Act::Kill)
            korva.kill();
        else
            ::kill(pid_t(korva.processId()), SIGTERM);
    }
    ASSERT_TRUE(korva.waitForFinished(180000));
    reader.waitForFinished();
    const QString err = QString::fromLocal8Bit(korva.readAllStandardError());
    // Under the sanitizers, a fault on the way out is reported here.
    EXPECT_FALSE(err.contains("Sanitizer") || err.contains("runtime error")) << err.toStdString();
    const auto files = faults::filesIn(out());

    // Killed the moment it took the folder, it may not have cleared it yet: the lock it left says
    // that the folder is no whole generation (checked below).
    const bool mayHoldEarlierFiles = c.act == Act::Kill && c.moment == Moment::HoldsTheFolder;
    for (auto file = files.cbegin(); file != files.cend(); ++file) {
        if (file.key() == engine::kRunLockFileName)
            continue;
        SCOPED_TRACE(file.key().toStdString());
        if (!mayHoldEarlierFiles) {
            EXPECT_NE(file.value(), kFebruary) << "an earlier month's file is left beside this run's";
        }
        EXPECT_TRUE(faults::holdsWholeRecords(file.value()));
    }

    const test::CommandOutcome check = test::runKorva({"verificar", out(), "--mes", "1"}, demo_.programDir());
    switch (c.act) {
    case Act::Kill:
        EXPECT_TRUE(actedWhileRunning);
        EXPECT_EQ(korva.exitStatus(), QProcess::CrashExit);
        EXPECT_TRUE(check.out.contains("não terminou")) << check.out.toStdString();
        EXPECT_EQ(check.status, 2);
        break;
    case Act::Terminate: {
        EXPECT_TRUE(actedWhileRunning);
        // Ended as "Cancelar" ends a run: in Portuguese, naming the file it left unfinished.
        EXPECT_EQ(korva.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(korva.exitCode(), 2) << err.toStdString();
        EXPECT_TRUE(err.contains("Progresso Cancelado")) << err.toStdString();
        EXPECT_FALSE(err.contains("shutdown")) << err.toStdString();
        for (auto file = files.cbegin(); file != files.cend(); ++file) {
            if (file.key().endsWith(".incompleto")) {
                EXPECT_TRUE(err.contains("ficaram em " + file.key())) << err.toStdString();
            }
        }
        EXPECT_FALSE(files.contains(engine::kRunLockFileName));
        EXPECT_FALSE(check.out.contains("não terminou")) << check.out.toStdString();
        break;
    }
    case Act::ReadFirstLineOnly:
        // Lines nobody reads any more are no reason to stop writing the month.
        EXPECT_EQ(korva.exitStatus(), QProcess::NormalExit);
        EXPECT_LE(korva.exitCode(), 1) << err.toStdString();
        EXPECT_TRUE(files.contains("empenho.rem"));
        EXPECT_FALSE(files.contains(engine::kRunLockFileName));
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, InterruptedRunFaultsTest,
    ::testing::Values(Case{"killed_as_soon_as_it_holds_the_folder", Act::Kill, Moment::HoldsTheFolder, "2"},
                      Case{"killed_after_its_first_file", Act::Kill, Moment::FirstFileWritten, "2"},
                      Case{"killed_after_ten_files", Act::Kill, Moment::TenFilesWritten, "0"},
                      Case{"sigterm_sequential_as_soon_as_it_holds_the_folder", Act::Terminate, Moment::HoldsTheFolder, "0"},
                      Case{"sigterm_sequential_after_its_first_file", Act::Terminate, Moment::FirstFileWritten, "0"},
                      Case{"sigterm_two_workers_as_soon_as_it_holds_the_folder", Act::Terminate, Moment::HoldsTheFolder, "2"},
                      Case{"sigterm_two_workers_after_its_first_file", Act::Terminate, Moment::FirstFileWritten, "2"},
                      Case{"sigterm_two_workers_after_ten_files", Act::Terminate, Moment::TenFilesWritten, "2"},
                      Case{"output_read_up_to_its_first_line", Act::ReadFirstLineOnly, Moment::HoldsTheFolder, "2"}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
