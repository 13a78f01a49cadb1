#pragma once
// The main window's status bar, left to right: the court's name scrolling, the fiscal year,
// today's date in the long format, the time, the version, the client and the supplier.

#include <QDateTime>
#include <QLabel>
#include <QTimer>
#include <functional>

class QStatusBar;

namespace korva::ui {

// A text that scrolls from right to left, one step every 50 ms.
class ScrollingText : public QWidget {
    Q_OBJECT
public:
    ScrollingText(const QString& text, QWidget* parent = nullptr);
    QString text() const { return text_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QTimer timer_;
    int offset_ = 0;
};

class StatusPanes : public QObject {
    Q_OBJECT
public:
    StatusPanes(QStatusBar* bar, std::function<QDateTime()> clock);

    void setExercicio(const QString& mexer);   // "EXERC:" and the year, without a space
    void setVersao(const QString& version);    // "VRS: " and the version
    void setCliente(const QString& client);

    QString exercicioText() const { return exercicio_->text(); }
    QString versaoText() const { return versao_->text(); }
    QString clienteText() const { return cliente_->text(); }

private:
    void tick();

    std::function<QDateTime()> clock_;
    QLabel* exercicio_;
    QLabel* date_;
    QLabel* time_;
    QLabel* versao_;
    QLabel* cliente_;
    QTimer timer_;
};

}  // namespace korva::ui
