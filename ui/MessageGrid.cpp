#include "ui/MessageGrid.h"

#include "ui/LookAndFeel.h"

#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QScrollBar>
#include <QToolTip>

namespace korva::ui {

namespace {

// Shows a cell's whole text as its tooltip when the column cuts it and the model gives none.
class CutTextTips : public QObject {
public:
    explicit CutTextTips(QTableView* grid) : QObject(grid), grid_(grid) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The type first: the viewport's last events come while the grid is being destroyed.
        if (event->type() != QEvent::ToolTip || watched != grid_->viewport())
            return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = grid_->indexAt(help->pos());
        if (!index.isValid() || index.data(Qt::ToolTipRole).isValid())
            return false;
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect cell = grid_->visualRect(index);
        // The item view keeps a few pixels of margin on each side of the text.
        const int room = cell.width() - 8;
        if (text.isEmpty() || grid_->fontMetrics().horizontalAdvance(text) <= room) {
            QToolTip::hideText();
            return true;
        }
        QToolTip::showText(help->globalPos(), text, grid_->viewport(), cell);
        return true;
    }

private:
    QTableView* grid_;
};

}  // namespace

QLabel* gridTitleBar(const QString& text, const QString& objectName, QWidget* parent)
{
    auto* title = new QLabel(text, parent);
    title->setObjectName(objectName);
    title->setFont(uiFont(10, true));
    title->setAutoFillBackground(true);
    QPalette palette = title->palette();
    palette.setColor(QPalette::Window, tealColour());
    palette.setColor(QPalette::WindowText, Qt::white);
    title->setPalette(palette);
    title->setContentsMargins(8, 4, 8, 4);
    return title;
}

void setUpMessageGrid(QTableView* grid, int columnCount, int (*width)(int))
{
    grid->setFont(fixedFont(8));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    grid->setTextElideMode(Qt::ElideRight);
    // Columns hundreds of pixels wide: sideways by pixel, not by whole column.
    grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(18);
    QHeaderView* header = grid->horizontalHeader();
    header->setFont(uiFont(8));
    // Both grids sort on a title click: the titles keep room for the sort arrow.
    header->setSortIndicatorShown(true);
    auto* view = dynamic_cast<MessageGridView*>(grid);
    if (view) {
        view->setWidths_.clear();
        view->minWidths_.clear();
    }
    for (int c = 0; c < columnCount; ++c) {
        const int title = header->sectionSizeHint(c);
        const int set = qMax(width(c) ? width(c) : header->defaultSectionSize(), title);
        grid->setColumnWidth(c, set);
        if (view) {
            view->setWidths_ << set;
            view->minWidths_ << title;
        }
    }
    grid->viewport()->installEventFilter(new CutTextTips(grid));
    if (view)
        view->fitColumns();
}

MessageGridView::MessageGridView(QWidget* parent) : QTableView(parent) {}

void MessageGridView::setElasticColumns(QList<int> columns)
{
    elastic_ = std::move(columns);
    fitColumns();
}

void MessageGridView::goToRow(int row, int fallbackColumn)
{
    if (!model() || row < 0 || row >= model()->rowCount())
        return;
    const int column = currentIndex().isValid() ? currentIndex().column() : fallbackColumn;
    const int keep = horizontalScrollBar()->value();
    setCurrentIndex(model()->index(row, column));
    horizontalScrollBar()->setValue(keep);
}

void MessageGridView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    // Rows are chosen whole: a cell partly in sight must not pull the grid sideways.
    const QRect cell = visualRect(index);
    const bool columnInSight = cell.right() >= 0 && cell.left() < viewport()->width();
    const int keep = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    if (columnInSight)
        horizontalScrollBar()->setValue(keep);
}

void MessageGridView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitColumns();
}

void MessageGridView::fitColumns()
{
    if (elastic_.isEmpty() || setWidths_.size() != (model() ? model()->columnCount() : -1))
        return;
    int fixed = 0;
    int elasticSet = 0;
    for (int c = 0; c < setWidths_.size(); ++c)
        (elastic_.contains(c) ? elasticSet : fixed) += setWidths_[c];
    const int room = viewport()->width() - fixed;
    for (int c : elastic_) {
        if (c < 0 || c >= setWidths_.size())
            continue;
        const int share = room >= elasticSet ? setWidths_[c] : int(qint64(room) * setWidths_[c] / qMax(1, elasticSet));
        setColumnWidth(c, qMax(minWidths_[c], share));
    }
}

}  // namespace korva::ui
