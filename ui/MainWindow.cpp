#include "ui/MainWindow.h"

#include "engine/AccountingData.h"
#include "engine/ProgramFiles.h"
#include "engine/ValidationLog.h"
#include "ui/BuildInfo.h"
#include "ui/Dialogs.h"
#include "ui/GenerationWindow.h"
#include "ui/LogPrinting.h"
#include "ui/LookAndFeel.h"
#include "ui/RevenueMappingWindow.h"
#include "ui/SideBar.h"
#include "ui/StateImages.h"
#include "ui/StatusPanes.h"
#include "ui/report/Branding.h"
#include "ui/report/LogReport.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korva::ui {

namespace {

constexpr int kTopBarHeight = 71;

// The banner of the top bar: the emblem and the module's name on teal.
class Banner : public QWidget {
public:
    explicit Banner(QWidget* parent) : QWidget(parent) { setMinimumWidth(420); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawImage(QPoint(12, (height() - 52) / 2), report::productMark(52));
        painter.setPen(Qt::white);
        painter.setFont(uiFont(16, true));
        painter.drawText(QRect(76, 8, width() - 80, 30), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("NUVEO 8.0"));
        painter.setFont(uiFont(9));
        painter.drawText(QRect(76, 38, width() - 80, 22), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("MÓDULO TCE-AM  ·  Gerador de Arquivos E-Contas"));
    }
};

QWidget* filledPanel(QWidget* parent, const QColor& colour)
{
    auto* panel = new QWidget(parent);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, colour);
    panel->setPalette(palette);
    return panel;
}

}  // namespace

MainWindow::MainWindow(DesktopContext& context, QWidget* parent)
    : QMainWindow(parent), context_(context), mdi_(new QMdiArea(this))
{
    setObjectName(QStringLiteral("FrmPrincipal"));
    setWindowTitle(mainCaption(context_.executableDir));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(topBar());
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    auto* sideBar = new SideBar(central);
    grPrinc_ = sideBar->groupBar();
    body->addWidget(sideBar);
    mdi_->setBackground(windowColour());
    body->addWidget(mdi_, 1);
    layout->addLayout(body, 1);
    setCentralWidget(central);

    const int gerar = grPrinc_->addGroup(QStringLiteral("GrGerar"), QStringLiteral("Gerador E-Contas"));
    connect(grPrinc_->addButton(gerar, QStringLiteral("BtnGerar"), QStringLiteral("Gerar Arquivos")),
            &QPushButton::clicked, this, &MainWindow::gerarArquivos);
    connect(grPrinc_->addButton(gerar, QStringLiteral("BtnSite"), QStringLiteral(" Site E-Contas")),
            &QPushButton::clicked, this, &MainWindow::siteEContas);
    connect(grPrinc_->addButton(gerar, QStringLiteral("BtnErros"), QStringLiteral("Log de Erros")),
            &QPushButton::clicked, this, &MainWindow::logDeErros);
    const int config = grPrinc_->addGroup(QStringLiteral("RzGroup1"), QStringLiteral("Configurações"));
    connect(grPrinc_->addButton(config, QStringLiteral("BtnRec"), QStringLiteral("Relacionar Receitas")),
            &QPushButton::clicked, this, &MainWindow::relacionarReceitas);
    grPrinc_->addButton(config, QStringLiteral("BtnClassif"), QStringLiteral("Classif. das Contas"))->setVisible(false);
    grPrinc_->addButton(config, QStringLiteral("btnDotacao"), QStringLiteral("Dotações"))->setVisible(false);
    grPrinc_->openGroup(gerar);

    panes_ = new StatusPanes(statusBar(), context_.clock);
    panes_->setVersao(GetBuildInfo());
}

MainWindow::~MainWindow() = default;

QWidget* MainWindow::topBar()
{
    QWidget* bar = filledPanel(this, tealColour());
    bar->setObjectName(QStringLiteral("PnTopo"));
    bar->setFixedHeight(kTopBarHeight);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new Banner(bar));
    layout->addStretch(1);

    QWidget* exitPanel = filledPanel(bar, Qt::black);
    auto* exitLayout = new QHBoxLayout(exitPanel);
    exitLayout->setContentsMargins(10, 6, 10, 6);
    auto* sbSair = new QToolButton(exitPanel);
    sbSair->setObjectName(QStringLiteral("SbSair"));
    sbSair->setFixedSize(44, 58);
    sbSair->setAutoRaise(true);
    sbSair->setCursor(Qt::PointingHandCursor);
    sbSair->setIcon(QIcon(exitImage(32)));
    sbSair->setIconSize(QSize(32, 32));
    sbSair->setToolTip(QStringLiteral("Sair do Sistema"));
    exitLayout->addWidget(sbSair);
    layout->addWidget(exitPanel);
    connect(sbSair, &QToolButton::clicked, this, &MainWindow::sair);
    return bar;
}

bool MainWindow::startUp()
{
    bool stop = false;
    try {
        db::Connection& connection = context_.session.connection();
        const engine::ClientRecord client = engine::readClient(connection);
        panes_->setCliente(client.clnt1.trimmed());
        panes_->setExercicio(client.mexer);
        panes_->setVersao(GetBuildInfo());
        grPrinc_->collapseAll();

        // Each check runs even after an earlier one decided to stop, as the user knows them.
        if (engine::readScriptNumber(connection) < engine::kMinimumScriptNumber) {
            showMessage(this, engine::outdatedScriptText());
            stop = true;
        }
        if (!QFileInfo::exists(engine::revenueTablePath(context_.installation()))) {
            dialogs().message(this, QStringLiteral("Importante"), engine::missingRevenueTableText(),
                              MessageIcon::Warning);
            stop = true;
        }
        if (engine::hasUnmappedRevenueCodes(connection))
            dialogs().message(this, QStringLiteral("Receitas (NUVEO x TCE)"), engine::unmappedRevenueText(),
                              MessageIcon::Warning);
    } catch (const std::exception& error) {
        // The database's own message, nothing added.
        showError(this, QString::fromUtf8(error.what()));
        stop = true;
    }
    if (stop)
        close();
    return !stop;
}

GenerationWindow* MainWindow::generationWindow() const
{
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        if (auto* window = qobject_cast<GenerationWindow*>(sub->widget()); window && !sub->isHidden())
            return window;
    }
    return nullptr;
}

bool MainWindow::closeActiveChild()
{
    for (QMdiSubWindow* sub : mdi_->subWindowList()) {
        if (!sub->isHidden() && !sub->close())
            return false;
    }
    return true;
}

void MainWindow::gerarArquivos()
{
    // One generation window at a time: the new one replaces the open one.
    if (!closeActiveChild())
        return;
    setUpdatesEnabled(false);
    auto* window = new GenerationWindow(context_, [this](bool enabled) { grPrinc_->setEnabled(enabled); });
    try {
        window->open();
    } catch (const std::exception& error) {
        delete window;
        setUpdatesEnabled(true);
        showError(this, QString::fromUtf8(error.what()));
        return;
    }
    connect(window, &GenerationWindow::runEnded, this, [this] {
        if (closeAfterRun_)
            QTimer::singleShot(0, this, &QWidget::close);
    });
    QMdiSubWindow* sub = mdi_->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(QIcon(QPixmap::fromImage(report::productMark(16))));
    sub->showMaximized();
    setUpdatesEnabled(true);
}

void MainWindow::siteEContas()
{
    const QUrl address(eContasAddress(context_.installation()));
    if (!context_.openUrl || !context_.openUrl(address))
        dialogs().message(this, QStringLiteral("Atenção"),
                          QStringLiteral("Não foi possível abrir o endereço %1 no navegador.").arg(address.toString()),
                          MessageIcon::Warning);
}

void MainWindow::logDeErros()
{
    const QString path = engine::logFilePath(context_.programFolder());
    if (!QFileInfo::exists(path)) {
        dialogs().message(nullptr, QStringLiteral("Atenção"), report::logNotFoundText(), MessageIcon::Error);
        return;
    }
    std::vector<engine::LogMessage> messages;
    try {
        messages = engine::ValidationLog::load(path);
    } catch (const std::exception& error) {
        showError(this, QString::fromUtf8(error.what()));
        return;
    }
    if (messages.empty()) {
        dialogs().message(this, QStringLiteral("Aviso"), report::noMessagesText(), MessageIcon::Information);
        return;
    }
    printLogReport(this, context_.session, std::move(messages), context_.clock());
}

void MainWindow::relacionarReceitas()
{
    RevenueMappingWindow editor(context_, this);
    editor.exec();
}

void MainWindow::sair()
{
    if (generationWindow()) {
        closeActiveChild();
        return;
    }
    if (dialogs().confirm(this, QStringLiteral("Atenção"), QStringLiteral("Deseja sair do Sistema?")))
        close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A run under way is on the call stack: it is cancelled, shows its own boxes, and the
    // window closes again once it has ended.
    if (GenerationWindow* window = generationWindow(); window && window->isRunning()) {
        closeAfterRun_ = true;
        window->close();
        event->ignore();
        return;
    }
    event->accept();
    emit closed();
}

}  // namespace korva::ui
