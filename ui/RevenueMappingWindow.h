#pragma once
// The revenue mapping editor `TFrmConfigREC`: the suite's revenue accounts with their court
// code, set by search (F3), cleared by Delete or filled automatically by code prefix, and saved
// by "Confirmar" in one transaction. Nothing reaches the database before that; "Fechar" drops
// what is pending.

#include "mapping/CourtRevenueTable.h"
#include "mapping/RevenueAccounts.h"
#include "ui/DesktopContext.h"

#include <QDialog>
#include <vector>

class QPushButton;
class QTableView;

namespace korva::db {
struct UserMessage;
}

namespace korva::ui {

class RevenueAccountsModel;
class RevenueSearchWindow;

class RevenueMappingWindow : public QDialog {
    Q_OBJECT
public:
    explicit RevenueMappingWindow(DesktopContext& context, QWidget* parent = nullptr);
    ~RevenueMappingWindow() override;

    QTableView* grid() const { return dbgFichas_; }
    QPushButton* confirmButton() const { return btnConfirma_; }
    QPushButton* closeButton() const { return btnFechar_; }
    QPushButton* automaticButton() const { return btnAutomatico_; }
    QPushButton* importButton() const { return btnImportar_; }
    QPushButton* exportButton() const { return btnExportar_; }
    const mapping::RevenueAccounts& accounts() const { return accounts_; }

    // The current row's court code becomes the digits of `receita` (pending until the save).
    void chooseCourtCode(const QString& receita);
    // F3: a new search window over the court table for the current row; nullptr when the
    // table could not be read (the error was shown).
    RevenueSearchWindow* openSearch();
    // Delete: empties the current row's code unless it is blank.
    void clearCurrentCode();

    // Export and import of the exchange file to and from a named file.
    void exportTo(const QString& caminho);
    void importFrom(const QString& caminho);

public slots:
    void fazerRelacionamentoAutomatico();
    void confirmar();
    void exportarRelacionamento();
    void importarRelacionamento();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadAccounts();
    bool loadCourtTable();
    void sortByColumn(int column);
    void goToFirstRow();
    int currentRow() const;
    void present(const db::UserMessage& message);
    void showError(const std::exception& error);

    DesktopContext& context_;
    mapping::RevenueAccounts accounts_;
    std::vector<mapping::CourtRevenue> courtTable_;  // CdsARQUIVO
    bool courtTableLoaded_ = false;
    RevenueAccountsModel* model_;
    QTableView* dbgFichas_;
    QPushButton* btnConfirma_;
    QPushButton* btnFechar_;
    QPushButton* btnImportar_;
    QPushButton* btnExportar_;
    QPushButton* btnAutomatico_;
};

}  // namespace korva::ui
