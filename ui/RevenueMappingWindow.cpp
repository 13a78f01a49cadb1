#include "ui/RevenueMappingWindow.h"

#include "core/TextHelpers.h"
#include "database/ErrorTranslation.h"
#include "mapping/AutomaticMapping.h"
#include "mapping/MappingExchange.h"
#include "mapping/MappingSave.h"
#include "ui/Dialogs.h"
#include "ui/LookAndFeel.h"
#include "ui/RevenueModels.h"
#include "ui/RevenueSearchWindow.h"
#include "ui/RevenueWindowLook.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace korva::ui {

namespace {

MessageIcon messageIcon(db::UserMessage::Icon icon)
{
    switch (icon) {
    case db::UserMessage::Icon::Warning:
        return MessageIcon::Warning;
    case db::UserMessage::Icon::Information:
        return MessageIcon::Information;
    case db::UserMessage::Icon::Error:
        break;
    }
    return MessageIcon::Error;
}

}  // namespace

RevenueMappingWindow::RevenueMappingWindow(DesktopContext& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      model_(new RevenueAccountsModel(accounts_, this)),
      dbgFichas_(new QTableView(this)),
      btnConfirma_(new QPushButton(QStringLiteral("Confirmar"), this)),
      btnFechar_(new QPushButton(QStringLiteral("Fechar"), this)),
      btnImportar_(new QPushButton(QStringLiteral("Importar Relacionamento"), this)),
      btnExportar_(new QPushButton(QStringLiteral("Exportar Relacionamento"), this)),
      btnAutomatico_(new QPushButton(QStringLiteral("Fazer Relacionamento Automático"), this))
{
    setObjectName(QStringLiteral("FrmConfigREC"));
    setWindowTitle(QStringLiteral("Configurar Receitas (NUVEO x TCE)"));
    setModal(true);
    resize(898, 516);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    dbgFichas_->setObjectName(QStringLiteral("DbgFichas"));
    dbgFichas_->setModel(model_);
    setUpRevenueGrid(dbgFichas_);
    dbgFichas_->setColumnWidth(RevenueAccountsModel::CodTce, 105);
    dbgFichas_->setColumnWidth(RevenueAccountsModel::Codre, 98);
    dbgFichas_->setColumnWidth(RevenueAccountsModel::Nomre, 580);
    dbgFichas_->installEventFilter(this);
    connect(dbgFichas_->horizontalHeader(), &QHeaderView::sectionClicked, this, &RevenueMappingWindow::sortByColumn);

    btnConfirma_->setObjectName(QStringLiteral("BtnConfirma"));
    btnFechar_->setObjectName(QStringLiteral("BtnFechar"));
    btnImportar_->setObjectName(QStringLiteral("BtnImportar"));
    btnExportar_->setObjectName(QStringLiteral("BtnExportar"));
    btnAutomatico_->setObjectName(QStringLiteral("btnAutomatico"));
    btnImportar_->setVisible(false);
    btnExportar_->setVisible(false);
    btnConfirma_->setAutoDefault(false);
    btnFechar_->setAutoDefault(false);
    btnAutomatico_->setAutoDefault(false);
    connect(btnConfirma_, &QPushButton::clicked, this, &RevenueMappingWindow::confirmar);
    connect(btnFechar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnAutomatico_, &QPushButton::clicked, this, &RevenueMappingWindow::fazerRelacionamentoAutomatico);
    connect(btnExportar_, &QPushButton::clicked, this, &RevenueMappingWindow::exportarRelacionamento);
    connect(btnImportar_, &QPushButton::clicked, this, &RevenueMappingWindow::importarRelacionamento);

    auto* footer = new QLabel(QStringLiteral("     F3 - Pesquisa uma Conta de Receita do TCE. / DELETE - Apaga o Código da "
                                             "Receita do TCE selecionada."),
                              this);
    footer->setFont(uiFont(8, true));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnImportar_);
    buttons->addWidget(btnExportar_);
    buttons->addWidget(btnAutomatico_);
    buttons->addStretch(1);
    buttons->addWidget(btnConfirma_);
    buttons->addWidget(btnFechar_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(revenueTitleStrip(QStringLiteral("Configurar Receitas (NUVEO x TCE)"), this));
    layout->addWidget(dbgFichas_, 1);
    layout->addWidget(footer);
    buttons->setContentsMargins(6, 0, 6, 0);
    layout->addLayout(buttons);
}

RevenueMappingWindow::~RevenueMappingWindow() = default;

void RevenueMappingWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    loadCourtTable();
    loadAccounts();
}

void RevenueMappingWindow::loadAccounts()
{
    try {
        accounts_.load(context_.session.connection());
    } catch (const std::exception& error) {
        accounts_ = mapping::RevenueAccounts();
        showError(error);
    }
    model_->refresh();
    goToFirstRow();
}

bool RevenueMappingWindow::loadCourtTable()
{
    try {
        courtTable_ = mapping::loadCourtRevenueTable(mapping::courtRevenueTablePath(context_.installation()));
        courtTableLoaded_ = true;
    } catch (const std::exception& error) {
        courtTableLoaded_ = false;
        showError(error);
    }
    return courtTableLoaded_;
}

void RevenueMappingWindow::keyPressEvent(QKeyEvent* event)
{
    // Only "Fechar" drops the pending codes; a stray Esc must not close the editor.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

bool RevenueMappingWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbgFichas_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_F3) {
            openSearch();
            return true;
        }
        if (key == Qt::Key_Delete) {
            clearCurrentCode();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int RevenueMappingWindow::currentRow() const
{
    const QModelIndex current = dbgFichas_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void RevenueMappingWindow::goToFirstRow()
{
    if (model_->rowCount() > 0)
        dbgFichas_->setCurrentIndex(model_->index(0, 0));
}

void RevenueMappingWindow::chooseCourtCode(const QString& receita)
{
    const int row = currentRow();
    if (row < 0)
        return;
    accounts_.setCourtCode(row, OnlyDigit(receita));
    model_->refreshRow(row);
}

RevenueSearchWindow* RevenueMappingWindow::openSearch()
{
    const int row = currentRow();
    const QString codre = row < 0 ? QString() : accounts_.at(row).CODRE;
    try {
        // A child window: usable beside this modal editor, and gone with it.
        return RevenueSearchWindow::open(mapping::courtRevenueTablePath(context_.installation()), codre,
                                         [this](const QString& receita) { chooseCourtCode(receita); }, this);
    } catch (const std::exception& error) {
        showError(error);
        return nullptr;
    }
}

void RevenueMappingWindow::clearCurrentCode()
{
    const int row = currentRow();
    if (row >= 0 && accounts_.clearCourtCode(row))
        model_->refreshRow(row);
}

void RevenueMappingWindow::sortByColumn(int column)
{
    QCoreApplication::processEvents();
    model_->sortByColumn(column);
    goToFirstRow();
}

void RevenueMappingWindow::fazerRelacionamentoAutomatico()
{
    if (!courtTableLoaded_ && !loadCourtTable())
        return;
    const mapping::AutomaticMappingResult result = mapping::mapAutomatically(accounts_, courtTable_);
    model_->refresh();
    goToFirstRow();
    if (!result.complete)
        dialogs().message(this, QStringLiteral("Atenção"), mapping::automaticMappingIncompleteText(), MessageIcon::Warning);
    else
        showMessage(this, mapping::automaticMappingCompleteText());
}

void RevenueMappingWindow::confirmar()
{
    db::Connection* connection = nullptr;
    try {
        connection = &context_.session.connection();
    } catch (const std::exception& error) {
        showError(error);
        return;
    }
    mapping::SaveOutcome outcome;
    {
        // A revenue another user holds keeps the save waiting for a few seconds at most.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        outcome = mapping::saveMapping(*connection, accounts_, [this](const QString& text) {
            return db::Tratar_Erro(text, context_.installation());
        });
    }
    for (const db::UserMessage& message : outcome.messages)
        present(message);
    if (outcome.endsProgram) {
        reject();
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    }
}

void RevenueMappingWindow::present(const db::UserMessage& message)
{
    // Events already queued run before the box, as they would before a system message box.
    QCoreApplication::processEvents();
    dialogs().message(message.ownedByApplication ? this : nullptr, message.caption, message.text,
                      messageIcon(message.icon));
}

void RevenueMappingWindow::showError(const std::exception& error)
{
    ui::showError(this, QString::fromUtf8(error.what()));
}

void RevenueMappingWindow::exportTo(const QString& caminho)
{
    try {
        if (mapping::exportMapping(accounts_, caminho) == mapping::ExportResult::FolderMissing)
            return;
    } catch (const std::exception& error) {
        showError(error);
        return;
    }
    dialogs().message(this, QStringLiteral("Informação"), mapping::exportDoneText(caminho), MessageIcon::Information);
    goToFirstRow();
}

void RevenueMappingWindow::importFrom(const QString& caminho)
{
    mapping::ImportResult result;
    try {
        result = mapping::importMapping(accounts_, caminho);
    } catch (const std::exception& error) {
        showError(error);
        return;
    }
    model_->refresh();
    if (!result.applied)
        return;
    dialogs().message(this, QStringLiteral("Informação"), mapping::importDoneText(), MessageIcon::Information);
    goToFirstRow();
}

void RevenueMappingWindow::exportarRelacionamento()
{
    QFileDialog dialog(this, QStringLiteral("Salvando Arquivo XML"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        exportTo(dialog.selectedFiles().constFirst());
}

void RevenueMappingWindow::importarRelacionamento()
{
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters({QStringLiteral("*.xml (*.xml *.XML)"), QStringLiteral("*.* (*)")});
    dialog.setDefaultSuffix(QStringLiteral("xml"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        importFrom(dialog.selectedFiles().constFirst());
}

}  // namespace korva::ui
