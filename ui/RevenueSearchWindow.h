#pragma once
// The search window `Tfrm_pesq_rec`: the court revenue table, filtered by code or description as
// the user types; Enter or a double click hands the chosen code to the mapping editor. Modeless;
// several may be open at once; each frees itself when closed.

#include "mapping/CourtRevenueTable.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QTableView;

namespace korva::ui {

class CourtRevenueModel;

class RevenueSearchWindow : public QWidget {
    Q_OBJECT
public:
    // Receives the RECEITA of the chosen row.
    using Chooser = std::function<void(const QString& receita)>;

    // Opens a new window over the table at `tablePath`, its search box pre-filled from the
    // suite code `CODRE`. Throws engine::DataPacketError when the table cannot be read.
    static RevenueSearchWindow* open(const QString& tablePath, const QString& CODRE, Chooser chooser,
                                     QWidget* parent = nullptr);

    QLineEdit* searchBox() const { return edit1_; }
    QTableView* grid() const { return dbrec_; }
    CourtRevenueModel* model() const { return model_; }

    // The choice: the grid's current row goes to the editor; the window stays open.
    void chooseCurrent();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RevenueSearchWindow(std::vector<mapping::CourtRevenue> table, Chooser chooser, QWidget* parent);

    Chooser chooser_;
    CourtRevenueModel* model_;
    QLineEdit* edit1_;
    QTableView* dbrec_;
};

}  // namespace korva::ui
