#pragma once
// What the validation log's tab and the verification tab share: the teal title bar above the
// grid, and a read-only grid of whole rows in the fixed-pitch face with the columns' widths.

#include <QString>

class QLabel;
class QTableView;
class QWidget;

namespace korva::ui {

QLabel* gridTitleBar(const QString& text, const QString& objectName, QWidget* parent);

// Call once the grid has its model. `width(column)` of 0 keeps the grid's default width.
void setUpMessageGrid(QTableView* grid, int columnCount, int (*width)(int));

}  // namespace korva::ui
