#include "ui/MessageGrid.h"

#include "ui/LookAndFeel.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace korva::ui {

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
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(18);
    grid->horizontalHeader()->setFont(uiFont(8));
    for (int c = 0; c < columnCount; ++c) {
        if (const int w = width(c))
            grid->setColumnWidth(c, w);
    }
}

}  // namespace korva::ui
