#pragma once
// The tab "Verificação dos Arquivos" of the generation window: what "Verificar Arquivos" found
// in the output folder, in a grid like the log's, with the clicked cell's full text below it;
// beside it the folder's totals ("Resumo"), and the folders of earlier months whose files also
// count. It shows a report only; the validation log of the run is left as it is.

#include "verify/VerificationFinding.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QTableWidget;
class QTabWidget;

namespace korva::ui {

class VerificationTableModel;

class VerificationTab : public QWidget {
    Q_OBJECT
public:
    explicit VerificationTab(QWidget* parent = nullptr);

    void showReport(const verify::VerificationReport& report);

    void setEarlierFolders(const QStringList& folders);
    QStringList earlierFolders() const;

    QLabel* summaryLabel() const { return summary_; }
    QTableView* grid() const { return grid_; }
    QPlainTextEdit* memo() const { return memo_; }
    VerificationTableModel* model() const { return model_; }
    QTabWidget* views() const { return views_; }
    QTableWidget* totalsGrid() const { return totals_; }
    QListWidget* earlierList() const { return earlierList_; }
    QPushButton* addEarlierButton() const { return addEarlier_; }
    QPushButton* removeEarlierButton() const { return removeEarlier_; }

signals:
    // The user added or removed an earlier month's folder.
    void earlierFoldersChanged(const QStringList& folders);

private:
    void addEarlierFolder();
    void removeEarlierFolder();
    void showTotals(const std::vector<verify::FileTotals>& totals);

    VerificationTableModel* model_;
    QSortFilterProxyModel* sorted_;
    QLabel* summary_;
    QTabWidget* views_;
    QTableView* grid_;
    QPlainTextEdit* memo_;
    QTableWidget* totals_;
    QListWidget* earlierList_;
    QPushButton* addEarlier_;
    QPushButton* removeEarlier_;
};

}  // namespace korva::ui
