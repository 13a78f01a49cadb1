// "Verificar Arquivos" in the generation window: the output folder's findings in their grid and
// its totals beside them, nothing of the run's validation log changed, and the earlier months'
// folders chosen once and remembered.

#include "DemoInstallation.h"
#include "FileBytes.h"
#include "RecordingDialogs.h"

#include "database/Session.h"
#include "engine/ProgramFiles.h"
#include "verify/ExpectedFiles.h"
#include "verify/FolderVerifier.h"
#include "layouts/AllLayouts.h"
#include "ui/GenerationWindow.h"
#include "ui/LogTab.h"
#include "ui/SelectionPanel.h"
#include "ui/VerificationTab.h"
#include "ui/VerificationTableModel.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace korva;

class VerifyButtonTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheOutputFolderFindingsAndLeavesTheLogAlone();
    void earlierMonthFoldersAreChosenOnceAndRemembered();
    void findingsKeepUpWithTheEarlierFoldersAndTheKeyboard();
};

void VerifyButtonTest::showsTheOutputFolderFindingsAndLeavesTheLogAlone()
{
    test::DemoInstallation demo;
    qputenv("KORVA_DIR", demo.programDir().toLocal8Bit());
    test::RecordingDialogs dialogs;
    Session session(demo.installation());
    ui::DesktopContext context{session, demo.programDir()};
    ui::GenerationWindow window(context, {});
    window.open();
    QVERIFY(!window.tabs()->isTabVisible(ui::GenerationWindow::VerificacaoTab));

    engine::RunParameters choices;
    choices.caminho = demo.outFolder();
    choices.referencia = 2;  // March
    choices.ckOrca = false;
    choices.ckCont = false;
    choices.ckJuri = false;
    choices.ckExec = true;
    window.selectionPanel()->apply(choices);
    window.generate();

    const QString logPath = demo.programDir() + "LOG_ERROS.XML";
    const QByteArray logBefore = test::readBytes(logPath);
    const int logRows = window.logTab()->view()->rowCount();
    const size_t messagesBefore = dialogs.messages.size();

    QTest::mouseClick(window.verifyButton(), Qt::LeftButton);
    QVERIFY(window.tabs()->isTabVisible(ui::GenerationWindow::VerificacaoTab));
    QCOMPARE(window.tabs()->currentIndex(), int(ui::GenerationWindow::VerificacaoTab));
    verify::VerificationOptions options;
    options.period = {3, 2015};
    // The ticked groups are the files the folder must have.
    options.expectedFiles = verify::expectedRemFiles(false, false, true, false);
    const verify::VerificationReport expected = verify::verifyFolder(demo.outFolder(), layouts::allLayouts(), options);
    QVERIFY(expected.arquivos.size() > 3);
    QCOMPARE(expected.count(verify::FindingSeverity::Erro), 0);
    ui::VerificationTab* tab = window.verificationTab();
    QCOMPARE(tab->grid()->model()->rowCount(), int(expected.findings.size()));
    QVERIFY(tab->summaryLabel()->text().endsWith(expected.summary()));
    // The totals: a row per amount field, a file without any still shows its records.
    int totalsRows = 0;
    for (const verify::FileTotals& file : expected.totais)
        totalsRows += std::max(1, int(file.valores.size()));
    QCOMPARE(tab->totalsGrid()->rowCount(), totalsRows);
    QCOMPARE(tab->totalsGrid()->item(0, 0)->text(), expected.totais.front().arquivo);

    QCOMPARE(test::readBytes(logPath), logBefore);
    QCOMPARE(window.logTab()->view()->rowCount(), logRows);
    QCOMPARE(dialogs.messages.size(), messagesBefore);

    // A file the court would refuse shows as an error row of its own.
    QFile broken(demo.outFolder() + "lixo.rem");
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("x\r\n");
    broken.close();
    QTest::mouseClick(window.verifyButton(), Qt::LeftButton);
    const auto& findings = tab->model()->findings();
    const auto row = std::find_if(findings.begin(), findings.end(),
                                  [](const verify::VerificationFinding& f) { return f.arquivo == "lixo.rem"; });
    QVERIFY(row != findings.end());
    QCOMPARE(row->severity, verify::FindingSeverity::Erro);
    QCOMPARE(tab->grid()->model()->rowCount(), int(expected.findings.size()) + 1);
    QVERIFY(tab->summaryLabel()->text().contains("1 erro(s)"));
}

void VerifyButtonTest::earlierMonthFoldersAreChosenOnceAndRemembered()
{
    test::DemoInstallation demo;
    qputenv("KORVA_DIR", demo.programDir().toLocal8Bit());
    test::RecordingDialogs dialogs;
    Session session(demo.installation());
    ui::DesktopContext context{session, demo.programDir()};
    QTemporaryDir february;
    {
        ui::GenerationWindow window(context, {});
        window.open();
        dialogs.folderAnswer = february.path();
        QTest::mouseClick(window.verificationTab()->addEarlierButton(), Qt::LeftButton);
        QCOMPARE(window.verificationTab()->earlierFolders(), QStringList{february.path()});

        engine::RunParameters choices;
        choices.caminho = demo.outFolder();
        choices.referencia = 2;
        choices.ckOrca = choices.ckCont = choices.ckJuri = false;
        window.selectionPanel()->apply(choices);
        // A run saves its own choices and leaves the verification's folders as they are.
        window.generate();
        QTest::mouseClick(window.verifyButton(), Qt::LeftButton);
        verify::VerificationOptions options;
        options.period = {3, 2015};
        options.earlierFolders = {february.path()};
        options.expectedFiles = verify::expectedRemFiles(false, false, true, false);
        const verify::VerificationReport expected = verify::verifyFolder(demo.outFolder(), layouts::allLayouts(), options);
        QCOMPARE(window.verificationTab()->model()->findings().size(), expected.findings.size());
        QVERIFY(window.verificationTab()->summaryLabel()->text().endsWith(expected.summary()));
    }
    ui::GenerationWindow reopened(context, {});
    reopened.open();
    QCOMPARE(reopened.verificationTab()->earlierFolders(), QStringList{february.path()});
    reopened.verificationTab()->earlierList()->setCurrentRow(0);
    QTest::mouseClick(reopened.verificationTab()->removeEarlierButton(), Qt::LeftButton);
    QVERIFY(engine::RunParameters::read(engine::runParametersPath(demo.installation())).anteriores.isEmpty());
}

// Errors head the list; adding or removing an earlier month's folder checks again at once, and
// the memo follows the row the keyboard moves to.
void VerifyButtonTest::findingsKeepUpWithTheEarlierFoldersAndTheKeyboard()
{
    test::DemoInstallation demo;
    qputenv("KORVA_DIR", demo.programDir().toLocal8Bit());
    test::RecordingDialogs dialogs;
    Session session(demo.installation());
    ui::DesktopContext context{session, demo.programDir()};
    ui::GenerationWindow window(context, {});
    window.open();
    engine::RunParameters choices;
    choices.caminho = demo.outFolder();
    choices.referencia = 2;
    window.selectionPanel()->apply(choices);
    window.generate();
    QFile broken(demo.outFolder() + "lixo.rem");
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("x\r\n");
    broken.close();
    QTest::mouseClick(window.verifyButton(), Qt::LeftButton);
    ui::VerificationTab* tab = window.verificationTab();
    const auto& findings = tab->model()->findings();
    QVERIFY(findings.size() > 2);
    QCOMPARE(findings.front().arquivo, QStringLiteral("lixo.rem"));
    QCOMPARE(findings.front().severity, verify::FindingSeverity::Erro);
    QCOMPARE(findings.back().severity, verify::FindingSeverity::Advertencia);

    // An earlier folder without commitments is a finding of its own, there as soon as it is added.
    QTemporaryDir february;
    const auto mentionsFebruary = [&tab, &february] {
        const auto& now = tab->model()->findings();
        return std::any_of(now.begin(), now.end(), [&february](const verify::VerificationFinding& f) {
            return f.mensagem.contains(QDir::toNativeSeparators(february.path()));
        });
    };
    dialogs.folderAnswer = february.path();
    tab->addEarlierButton()->click();
    QVERIFY(mentionsFebruary());
    tab->earlierList()->setCurrentRow(0);
    tab->removeEarlierButton()->click();
    QVERIFY(!mentionsFebruary());

    QTableView* grid = tab->grid();
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, ui::VerificationTableModel::Arquivo));
    QCOMPARE(tab->memo()->toPlainText(), grid->model()->index(0, ui::VerificationTableModel::Descricao).data().toString());
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(grid->currentIndex().row(), 1);
    QCOMPARE(tab->memo()->toPlainText(), grid->model()->index(1, ui::VerificationTableModel::Descricao).data().toString());
}

QTEST_MAIN(VerifyButtonTest)
#include "VerifyButtonTest.moc"
