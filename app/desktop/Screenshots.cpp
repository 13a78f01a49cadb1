// korva_screenshots FOLDER: renders the main window, the generation window after a run of the
// demo installation (entity 1, March), its log tab sorted by line and kept to one file, the
// folder picker and the first page of the printed log to PNG files in FOLDER. Runs against the installation in KORVA_DIR, on any Qt platform (offscreen too).

#include "common/QtTranslation.h"
#include "database/Installation.h"
#include "database/Session.h"
#include "ui/DesktopContext.h"
#include "ui/Dialogs.h"
#include "ui/GenerationWindow.h"
#include "ui/LogTab.h"
#include "ui/LookAndFeel.h"
#include "ui/MainWindow.h"
#include "ui/SideBar.h"
#include "ui/report/LogReport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMap>
#include <QTabWidget>
#include <QTableView>
#include <cstdio>

namespace {

// Answers every dialog at once and tells the terminal what it said.
class QuietDialogs final : public korva::ui::Dialogs {
public:
    void message(QWidget*, const QString& caption, const QString& text, korva::ui::MessageIcon) override
    {
        std::fprintf(stderr, "[%s] %s\n", qUtf8Printable(caption), qUtf8Printable(QString(text).replace('\r', ' ')));
    }
    bool confirm(QWidget*, const QString&, const QString&) override { return false; }
    QString chooseFolder(QWidget*, const QString&) override { return {}; }
    void previewReport(QWidget*, const QString&, const korva::ui::ReportPainter&) override {}
};

bool save(QWidget* widget, const QDir& folder, const QString& name)
{
    QApplication::processEvents();
    const QString path = folder.filePath(name);
    if (!widget->grab().save(path)) {
        std::fprintf(stderr, "korva_screenshots: não foi possível gravar %s\n", qUtf8Printable(path));
        return false;
    }
    std::printf("%s\n", qUtf8Printable(path));
    return true;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORVA2015"));
    if (argc != 2) {
        std::fprintf(stderr, "uso: korva_screenshots PASTA\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path())) {
        std::fprintf(stderr, "korva_screenshots: não foi possível criar %s\n", argv[1]);
        return 2;
    }
    korva::app::installQtPortuguese(app);
    korva::ui::applyLookAndFeel(app);
    QuietDialogs quiet;
    korva::ui::installDialogs(&quiet);

    korva::Session session{korva::Installation(korva::programFolder())};
    korva::ui::DesktopContext context{session, QCoreApplication::applicationDirPath()};
    context.openUrl = [](const QUrl&) { return true; };

    korva::ui::MainWindow window(context);
    window.resize(1366, 768);
    window.show();
    if (!window.startUp())
        return 1;
    window.groupBar()->openGroup(0);
    bool saved = save(&window, folder, QStringLiteral("main-window.png"));

    window.gerarArquivos();
    korva::ui::GenerationWindow* generation = window.generationWindow();
    if (!generation)
        return 1;
    generation->findChild<QComboBox*>(QStringLiteral("cbent"))->setCurrentIndex(0);
    generation->findChild<QComboBox*>(QStringLiteral("CbMes"))->setCurrentIndex(2);
    const QString out = QDir(context.programFolder()).filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    generation->findChild<QLineEdit*>(QStringLiteral("EdPasta"))->setText(QDir::toNativeSeparators(out + "/"));
    generation->generate();

    generation->tabs()->setCurrentIndex(korva::ui::GenerationWindow::GeradorTab);
    saved = save(&window, folder, QStringLiteral("generation-window.png")) && saved;
    generation->tabs()->setCurrentIndex(korva::ui::GenerationWindow::LogErrosTab);
    korva::ui::LogTab* log = generation->logTab();
    // Kept to the file with the most messages, so the sort shows; the printed log has them all.
    const std::vector<korva::engine::LogMessage> allMessages = log->visibleMessages();
    QMap<QString, int> perFile;
    for (const korva::engine::LogMessage& m : allMessages)
        ++perFile[m.arquivo.trimmed()];
    QString busiest;
    for (auto it = perFile.cbegin(); it != perFile.cend(); ++it) {
        if (busiest.isEmpty() || it.value() > perFile.value(busiest))
            busiest = it.key();
    }
    if (!busiest.isEmpty())
        log->fileFilter()->setCurrentText(busiest);
    log->titleClicked(korva::ui::LogTableModel::Registro);
    log->titleClicked(korva::ui::LogTableModel::Registro);
    log->showCellText(log->grid()->currentIndex().siblingAtColumn(korva::ui::LogTableModel::Descricao));
    saved = save(&window, folder, QStringLiteral("log-tab.png")) && saved;

    // The folder picker as "Gerar Arquivos" opens it when the folder is missing.
    QFileDialog picker(&window, QStringLiteral("Selecione a pasta"), out);
    picker.setFileMode(QFileDialog::Directory);
    picker.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    picker.resize(720, 440);
    picker.show();
    saved = save(&picker, folder, QStringLiteral("folder-picker.png")) && saved;
    picker.close();

    const korva::report::LogReport report(korva::report::readLogReportHeader(session.connection()),
                                          allMessages, context.clock());
    const QString reportPath = folder.filePath(QStringLiteral("log-report.png"));
    if (report.pageImage(0, 110).save(reportPath))
        std::printf("%s\n", qUtf8Printable(reportPath));
    else
        saved = false;
    return saved ? 0 : 1;
}
