#include "ui/LogTab.h"

#include "ui/Dialogs.h"
#include "ui/MessageGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace korva::ui {

namespace {

// The status cell: cleared, its image 10 pixels from the left edge, at the top.
class StatusImageDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cleared(option);
        initStyleOption(&cleared, index);
        cleared.icon = QIcon();
        cleared.features &= ~QStyleOptionViewItem::HasDecoration;
        cleared.text.clear();
        const QWidget* view = cleared.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cleared, painter, view);
        const QPixmap image = index.data(Qt::DecorationRole).value<QPixmap>();
        if (!image.isNull())
            painter->drawPixmap(option.rect.left() + 10, option.rect.top() + 1, image);
    }
};

}  // namespace

LogTab::LogTab(QWidget* parent)
    : QWidget(parent), model_(new LogTableModel(this)), filter_(new LogFilterModel(this)),
      comboFiltroErro_(new QComboBox(this)), comboXML_(new QComboBox(this)), grid_(new MessageGridView(this)),
      memo_(new QPlainTextEdit(this)), imprimir_(new QPushButton(QStringLiteral("Imprimir"), this))
{
    filter_->setSourceModel(model_);

    comboFiltroErro_->setObjectName(QStringLiteral("ComboFiltroErro"));
    comboFiltroErro_->addItems({QStringLiteral("Erros"), QStringLiteral("Advertências"),
                                QStringLiteral("Erros e Advertências"), QString()});
    comboFiltroErro_->setCurrentIndex(2);
    comboXML_->setObjectName(QStringLiteral("ComboXML"));
    comboXML_->setMinimumWidth(260);
    clearFileNames();

    grid_->setObjectName(QStringLiteral("DBGrid1"));
    grid_->setModel(filter_);
    setUpMessageGrid(grid_, LogTableModel::ColumnCount, &LogTableModel::width);
    grid_->setElasticColumns({LogTableModel::Descricao, LogTableModel::Resolver});
    grid_->setItemDelegateForColumn(LogTableModel::Status, new StatusImageDelegate(grid_));
    grid_->horizontalHeader()->setSectionsClickable(true);
    grid_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    grid_->installEventFilter(this);

    memo_->setObjectName(QStringLiteral("Memo3"));
    memo_->setReadOnly(true);
    memo_->setMaximumHeight(90);
    imprimir_->setObjectName(QStringLiteral("RzBitBtn1"));
    imprimir_->setCursor(Qt::PointingHandCursor);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("Filtrar por: "), this));
    filters->addWidget(comboFiltroErro_);
    filters->addSpacing(16);
    filters->addWidget(new QLabel(QStringLiteral("Arquivo:"), this));
    filters->addWidget(comboXML_);
    filters->addStretch(1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(memo_, 1);
    bottom->addWidget(imprimir_, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(gridTitleBar(QStringLiteral("Log de Erros"), QStringLiteral("LabTituloLog"), this));
    layout->addLayout(filters);
    layout->addWidget(grid_, 1);
    layout->addLayout(bottom);

    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, &LogTab::titleClicked);
    connect(grid_, &QTableView::clicked, this, &LogTab::showCellText);
    connect(comboFiltroErro_, &QComboBox::currentIndexChanged, this, &LogTab::applyFilters);
    connect(comboXML_, &QComboBox::currentIndexChanged, this, &LogTab::applyFilters);
    connect(imprimir_, &QPushButton::clicked, this, &LogTab::print);
}

void LogTab::setMessages(std::vector<engine::LogMessage> messages)
{
    model_->setMessages(std::move(messages));
    memo_->clear();
}

void LogTab::clearFileNames()
{
    comboXML_->clear();
    comboXML_->addItem(QStringLiteral("TODOS"));
    comboXML_->setCurrentIndex(0);
}

void LogTab::addFileName(const QString& arquivo)
{
    if (comboXML_->findText(arquivo) < 0)
        comboXML_->addItem(arquivo);
}

void LogTab::resetOrder()
{
    filter_->resetOrder();
    grid_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

void LogTab::showEverything()
{
    comboFiltroErro_->setCurrentIndex(2);
    comboXML_->setCurrentIndex(0);
}

void LogTab::goToFirst() { grid_->goToRow(0, LogTableModel::Arquivo); }

void LogTab::titleClicked(int column)
{
    filter_->titleClicked(column);
    grid_->horizontalHeader()->setSortIndicator(filter_->orderColumn(), filter_->order());
    // The clicked title is in sight: the first row is chosen on that column, so nothing moves sideways.
    if (filter_->rowCount() > 0)
        grid_->setCurrentIndex(filter_->index(0, column));
}

std::vector<engine::LogMessage> LogTab::visibleMessages() const { return filter_->visibleMessages(); }

bool LogTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::KeyRelease)
        showCellText(grid_->currentIndex());
    return QWidget::eventFilter(watched, event);
}

void LogTab::showCellText(const QModelIndex& index)
{
    if (index.isValid())
        memo_->setPlainText(index.data(LogTableModel::FullTextRole).toString());
}

void LogTab::applyFilters()
{
    switch (comboFiltroErro_->currentIndex()) {
    case 0: filter_->setStatusFilter(LogFilterModel::StatusFilter::Erros); break;
    case 1: filter_->setStatusFilter(LogFilterModel::StatusFilter::Advertencias); break;
    default: filter_->setStatusFilter(LogFilterModel::StatusFilter::Todos); break;
    }
    filter_->setFileFilter(comboXML_->currentText());
    goToFirst();
}

void LogTab::print()
{
    const std::vector<engine::LogMessage> messages = visibleMessages();
    if (messages.empty()) {
        showMessage(this, QStringLiteral("Não há registros para Imprimir!!!"));
        return;
    }
    emit printRequested(messages);
}

}  // namespace korva::ui
