#include "ui/RevenueWindowLook.h"

#include "ui/LookAndFeel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableView>

namespace korva::ui {

namespace {

class TitleStrip : public QWidget {
public:
    TitleStrip(const QString& text, QWidget* parent) : QWidget(parent)
    {
        setFixedHeight(28);
        auto* label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("LabTitulo"));
        label->setFont(uiFont(10, true));
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(palette);
        keepOwnLook(label);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(8, 0, 8, 0);
        layout->addWidget(label);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, width(), 0);
        gradient.setColorAt(0, QColor(0, 40, 60));
        gradient.setColorAt(1, QColor(0, 110, 130));
        painter.fillRect(rect(), gradient);
    }
};

}  // namespace

QWidget* revenueTitleStrip(const QString& text, QWidget* parent)
{
    return new TitleStrip(text, parent);
}

QColor revenueRowColour(int row)
{
    return row % 2 == 0 ? QColor(218, 218, 197) : QColor(249, 249, 247);
}

QColor revenueCurrentRowColour()
{
    return QColor(255, 182, 108);
}

void setUpRevenueGrid(QTableView* grid)
{
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setSectionsClickable(true);
    grid->horizontalHeader()->setHighlightSections(false);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(18);
    QPalette palette = grid->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, revenueCurrentRowColour());
        palette.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    grid->setPalette(palette);
    keepOwnLook(grid);
}

}  // namespace korva::ui
