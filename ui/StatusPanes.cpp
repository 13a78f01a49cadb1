#include "ui/StatusPanes.h"

#include "ui/report/Branding.h"

#include <QLocale>
#include <QPainter>
#include <QStatusBar>

namespace korva::ui {

ScrollingText::ScrollingText(const QString& text, QWidget* parent) : QWidget(parent), text_(text)
{
    setObjectName(QStringLiteral("TextoTribunal"));
    connect(&timer_, &QTimer::timeout, this, [this] {
        // The text leaves on the left and comes back in from the right edge.
        const int span = width() + fontMetrics().horizontalAdvance(text_);
        offset_ = span > 0 ? (offset_ + 2) % span : 0;
        update();
    });
    timer_.start(50);
}

QSize ScrollingText::sizeHint() const { return {fontMetrics().horizontalAdvance(text_) + 40, fontMetrics().height()}; }

void ScrollingText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const int x = width() - (offset_ + width() - 4) % (width() + fontMetrics().horizontalAdvance(text_));
    painter.drawText(QRect(x, 0, fontMetrics().horizontalAdvance(text_) + 4, height()), Qt::AlignVCenter, text_);
}

namespace {

QLabel* pane(QStatusBar* bar, const QString& name, int minimumWidth, int stretch = 0)
{
    auto* label = new QLabel(bar);
    label->setObjectName(name);
    label->setMinimumWidth(minimumWidth);
    label->setContentsMargins(4, 0, 4, 0);
    bar->addWidget(label, stretch);
    return label;
}

}  // namespace

StatusPanes::StatusPanes(QStatusBar* bar, std::function<QDateTime()> clock) : QObject(bar), clock_(std::move(clock))
{
    auto* court = new ScrollingText(QStringLiteral("Tribunal de Contas do Estado do Amazonas"), bar);
    court->setMinimumWidth(240);
    bar->addWidget(court);
    exercicio_ = pane(bar, QStringLiteral("Exercicio"), 80);
    date_ = pane(bar, QStringLiteral("Data"), 190);
    time_ = pane(bar, QStringLiteral("Hora"), 60);
    versao_ = pane(bar, QStringLiteral("Versao"), 90);
    cliente_ = pane(bar, QStringLiteral("Cliente"), 120, 1);
    auto* company = new QLabel(report::companyName(), bar);
    company->setObjectName(QStringLiteral("Empresa"));
    company->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    company->setContentsMargins(4, 0, 8, 0);
    bar->addPermanentWidget(company);

    connect(&timer_, &QTimer::timeout, this, &StatusPanes::tick);
    timer_.start(1000);
    tick();
}

void StatusPanes::setExercicio(const QString& mexer) { exercicio_->setText(QStringLiteral("EXERC:") + mexer); }

void StatusPanes::setVersao(const QString& version) { versao_->setText(QStringLiteral("VRS: ") + version); }

void StatusPanes::setCliente(const QString& client) { cliente_->setText(client); }

void StatusPanes::tick()
{
    static const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    const QDateTime now = clock_();
    date_->setText(brazil.toString(now.date(), QLocale::LongFormat));
    time_->setText(now.time().toString(QStringLiteral("H:mm:ss")));
}

}  // namespace korva::ui
