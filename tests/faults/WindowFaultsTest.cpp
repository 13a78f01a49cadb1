// The generation window when a failure ends its run: the error's own message, never a success
// report, every file row completed, the window and the main command bar usable again, and the
// next press of "Gerar Arquivos" running normally once the cause is gone.

#include "DesktopFixture.h"
#include "FaultSupport.h"

#include "engine/ProgramFiles.h"
#include "engine/ValidationLog.h"
#include "ui/FileListView.h"
#include "ui/GenerationWindow.h"
#include "ui/LogTab.h"
#include "ui/MessageGrid.h"
#include "ui/SelectionPanel.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTableView>
#include <QPushButton>
#include <QtTest>

using namespace korva;

namespace {

enum class Fault { FolderRemoved, DiskFull, FolderReadOnly };

}  // namespace

Q_DECLARE_METATYPE(Fault)

class WindowFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { f_ = std::make_unique<test::DesktopFixture>(); }
    void cleanup()
    {
        window_.reset();
        f_.reset();
    }
    void failureLeavesTheWindowUsable_data();
    void failureLeavesTheWindowUsable();

private:
    std::unique_ptr<test::DesktopFixture> f_;
    std::unique_ptr<ui::GenerationWindow> window_;
    QList<bool> commandBar_;
};

void WindowFaultsTest::failureLeavesTheWindowUsable_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("output folder removed during the run") << Fault::FolderRemoved << QString("programatrabalho.rem");
    QTest::newRow("disk full") << Fault::DiskFull << QString("Não foi possível gravar o arquivo");
    QTest::newRow("output folder not writable") << Fault::FolderReadOnly << QString("Não foi possível criar o arquivo");
}

void WindowFaultsTest::failureLeavesTheWindowUsable()
{
    QFETCH(Fault, fault);
    QFETCH(QString, message);
    const QString out = f_->demo.outFolder();
    std::unique_ptr<faults::MountedFolder> mount;
    if (fault != Fault::FolderRemoved) {
        mount = std::make_unique<faults::MountedFolder>(out, 8192, fault == Fault::FolderReadOnly);
        if (!mount->isMounted())
            QSKIP("mounting a small filesystem needs root");
    }

    window_ = std::make_unique<ui::GenerationWindow>(f_->context, [this](bool on) { commandBar_ << on; });
    window_->open();
    window_->show();
    window_->findChild<QComboBox*>("cbent")->setCurrentIndex(0);
    window_->findChild<QComboBox*>("CbMes")->setCurrentIndex(0);
    window_->findChild<QLineEdit*>("EdPasta")->setText(out);
    int rows = 0;
    connect(window_.get(), &ui::GenerationWindow::fileRowAdded, this, [&] {
        if (++rows == 2 && fault == Fault::FolderRemoved)
            QDir(out).removeRecursively();
    });
    QTest::mouseClick(window_->generateButton(), Qt::LeftButton);

    QVERIFY(!f_->dialogs.messages.empty());
    const test::RecordedMessage& last = f_->dialogs.messages.back();
    QCOMPARE(last.caption, QStringLiteral("Erro"));
    QVERIFY2(last.text.contains(message), qPrintable(last.text));
    QVERIFY(!f_->dialogs.texts().contains("Arquivos Gerados com Sucesso!"));
    QVERIFY(!window_->isRunning());
    QVERIFY(window_->selectionPanel()->isEnabled());
    QCOMPARE(commandBar_.last(), true);
    ui::FileListView* list = window_->fileList();
    QVERIFY(list->rowCount() > 0);
    for (int row = 0; row < list->rowCount(); ++row)
        QVERIFY2(list->stateImage(row) != 3, "no row is left 'being written'");
    QVERIFY(list->stateImage(list->rowCount() - 1) != 1);
    // The log, on disk and in the grid, says the run was interrupted.
    const std::vector<engine::LogMessage> saved = engine::ValidationLog::load(engine::logFilePath(f_->demo.programDir()));
    QVERIFY(!saved.empty());
    QVERIFY(saved.back().descricao.startsWith(QStringLiteral("GERAÇÃO INTERROMPIDA POR UM ERRO")));
    QCOMPARE(window_->logTab()->grid()->model()->rowCount(), int(saved.size()));

    // With the cause gone, the same window runs again.
    mount.reset();
    QDir().mkpath(out);
    f_->dialogs.clear();
    QTest::mouseClick(window_->generateButton(), Qt::LeftButton);
    QVERIFY(!f_->dialogs.messages.empty());
    QVERIFY(f_->dialogs.messages.back().caption != QStringLiteral("Erro"));
    QVERIFY(QFile::exists(out + "acaogoverno.rem"));
}

QTEST_MAIN(WindowFaultsTest)
#include "WindowFaultsTest.moc"
