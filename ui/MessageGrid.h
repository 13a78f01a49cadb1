#pragma once
// What the validation log's tab and the verification tab share: the teal title bar above the
// grid, and a read-only grid of whole rows in the fixed-pitch face with the columns' widths.

#include <QList>
#include <QString>
#include <QTableView>

class QLabel;
class QWidget;

namespace korva::ui {

QLabel* gridTitleBar(const QString& text, const QString& objectName, QWidget* parent);

// Call once the grid has its model. `width(column)` of 0 keeps the grid's default width; no
// column is narrower than its title. Cells too narrow for their text show it in a tooltip.
void setUpMessageGrid(QTableView* grid, int columnCount, int (*width)(int));

// A grid of whole rows that stays where the user scrolled it: choosing a row or sorting never
// pulls it sideways unless the chosen column is out of sight, and its long-text columns give up
// width (down to their title's) so that every column fits on a narrow screen.
class MessageGridView : public QTableView {
    Q_OBJECT
public:
    explicit MessageGridView(QWidget* parent = nullptr);

    // Columns that shrink, in proportion to their set widths, when the grid is too narrow.
    void setElasticColumns(QList<int> columns);
    // Makes `row` current, on the current column, keeping the horizontal scroll position.
    void goToRow(int row, int fallbackColumn);

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend void setUpMessageGrid(QTableView*, int, int (*)(int));
    void fitColumns();

    QList<int> elastic_;
    QList<int> setWidths_;   // the widths setUpMessageGrid gave each column
    QList<int> minWidths_;   // each column's title width
};

}  // namespace korva::ui
