#include "ui/RevenueSearchWindow.h"

#include "ui/LookAndFeel.h"
#include "ui/RevenueModels.h"
#include "ui/RevenueWindowLook.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace korva::ui {

RevenueSearchWindow* RevenueSearchWindow::open(const QString& tablePath, const QString& CODRE, Chooser chooser,
                                               QWidget* parent)
{
    auto* window = new RevenueSearchWindow(mapping::loadCourtRevenueTable(tablePath), std::move(chooser), parent);
    window->edit1_->setText(mapping::searchPrefill(CODRE));
    window->show();
    return window;
}

RevenueSearchWindow::RevenueSearchWindow(std::vector<mapping::CourtRevenue> table, Chooser chooser, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint),
      chooser_(std::move(chooser)),
      model_(new CourtRevenueModel(std::move(table), this)),
      edit1_(new QLineEdit(this)),
      dbrec_(new QTableView(this))
{
    setObjectName(QStringLiteral("frm_pesq_rec"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Pesquisa da Receita do TCE"));
    resize(788, 371);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    edit1_->setObjectName(QStringLiteral("Edit1"));
    edit1_->setMaxLength(150);
    dbrec_->setObjectName(QStringLiteral("DBREC"));
    dbrec_->setModel(model_);
    setUpRevenueGrid(dbrec_);
    dbrec_->setColumnWidth(CourtRevenueModel::Nome, 441);
    if (model_->rowCount() > 0)
        dbrec_->setCurrentIndex(model_->index(0, 0));
    dbrec_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(revenueTitleStrip(QStringLiteral("Selecione uma Rúbricas de Receita do TCE."), this));
    auto* searchArea = new QVBoxLayout;
    searchArea->setContentsMargins(8, 0, 8, 0);
    searchArea->addWidget(new QLabel(QStringLiteral("Localizar pelo código da Rúbrica ou Descrição"), this));
    searchArea->addWidget(edit1_);
    layout->addLayout(searchArea);
    layout->addWidget(dbrec_, 1);
    auto* footer = new QLabel(QStringLiteral("Selecione a grade e tecle: ESC - Sair / ENTER ou DUPLO CLICK - Confirmar."), this);
    footer->setFont(uiFont(8, true));
    footer->setContentsMargins(8, 2, 8, 4);
    layout->addWidget(footer);

    // As in a filtered table, the first row that remains becomes the current one.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        if (model_->rowCount() > 0)
            dbrec_->setCurrentIndex(model_->index(0, 0));
    });
    connect(edit1_, &QLineEdit::textChanged, model_, &CourtRevenueModel::setSearchText);
    connect(dbrec_->horizontalHeader(), &QHeaderView::sectionClicked, model_, &CourtRevenueModel::sortByColumn);
    connect(dbrec_, &QTableView::doubleClicked, this, &RevenueSearchWindow::chooseCurrent);
}

void RevenueSearchWindow::chooseCurrent()
{
    const QModelIndex current = dbrec_->currentIndex();
    if (current.isValid() && chooser_)
        chooser_(model_->revenueAt(current.row()).RECEITA);
}

void RevenueSearchWindow::keyPressEvent(QKeyEvent* event)
{
    // The search box and the grid leave Esc to the window, wherever the focus is.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool RevenueSearchWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbrec_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseCurrent();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace korva::ui
