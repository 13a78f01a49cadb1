#pragma once
// The tab "Verificação dos Arquivos" of the generation window: what "Verificar Arquivos" found
// in the output folder, in a grid like the log's, with the clicked cell's full text below it.
// It shows a report only; the validation log of the run is left as it is.

#include "verify/VerificationFinding.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QSortFilterProxyModel;
class QTableView;

namespace korva::ui {

class VerificationTableModel;

class VerificationTab : public QWidget {
    Q_OBJECT
public:
    explicit VerificationTab(QWidget* parent = nullptr);

    void showReport(const verify::VerificationReport& report);

    QLabel* summaryLabel() const { return summary_; }
    QTableView* grid() const { return grid_; }
    QPlainTextEdit* memo() const { return memo_; }
    VerificationTableModel* model() const { return model_; }

private:
    VerificationTableModel* model_;
    QSortFilterProxyModel* sorted_;
    QLabel* summary_;
    QTableView* grid_;
    QPlainTextEdit* memo_;
};

}  // namespace korva::ui
