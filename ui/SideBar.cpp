#include "ui/SideBar.h"

#include "ui/LookAndFeel.h"
#include "ui/report/Branding.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace korva::ui {

namespace {

constexpr int kWidth = 172;

const char* const kHeaderStyle =
    "QPushButton { color: white; background: rgba(0, 0, 0, 70); border: none; border-bottom: 1px solid rgba(255,255,255,60);"
    " text-align: left; padding: 6px 8px; font-weight: bold; }"
    "QPushButton:hover { background: rgba(255, 255, 255, 40); }"
    "QPushButton:disabled { color: rgb(170, 190, 190); }";

const char* const kButtonStyle =
    "QPushButton { color: white; background: rgb(0, 125, 125); border: none; text-align: left; padding: 5px 14px;"
    " font-weight: bold; }"
    "QPushButton:hover { background: rgb(0, 150, 150); }"
    "QPushButton:pressed { background: rgb(0, 95, 95); }"
    "QPushButton:disabled { color: rgb(160, 200, 200); background: rgb(0, 100, 100); }";

}  // namespace

GroupBar::GroupBar(QWidget* parent) : QWidget(parent), layout_(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("GrPrinc"));
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addStretch(1);
}

int GroupBar::addGroup(const QString& objectName, const QString& caption)
{
    auto* header = new QPushButton(caption, this);
    header->setObjectName(objectName);
    header->setFlat(true);
    header->setCursor(Qt::PointingHandCursor);
    header->setStyleSheet(QString::fromLatin1(kHeaderStyle));
    header->setFont(uiFont(8, true));
    auto* body = new QWidget(this);
    auto* buttons = new QVBoxLayout(body);
    buttons->setContentsMargins(0, 2, 0, 6);
    buttons->setSpacing(1);

    const int index = int(groups_.size());
    layout_->insertWidget(layout_->count() - 1, header);
    layout_->insertWidget(layout_->count() - 1, body);
    groups_.push_back({header, body, buttons});
    connect(header, &QPushButton::clicked, this, [this, index] { toggle(index); });
    return index;
}

QPushButton* GroupBar::addButton(int group, const QString& objectName, const QString& caption)
{
    Group& g = groups_.at(std::size_t(group));
    auto* button = new QPushButton(caption, g.body);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QString::fromLatin1(kButtonStyle));
    button->setFont(uiFont(8, true));
    g.buttons->addWidget(button);
    return button;
}

void GroupBar::collapseAll()
{
    for (Group& g : groups_)
        g.body->setVisible(false);
}

void GroupBar::openGroup(int group)
{
    // One group open at a time.
    for (std::size_t i = 0; i < groups_.size(); ++i)
        groups_[i].body->setVisible(int(i) == group);
}

bool GroupBar::isGroupOpen(int group) const { return !groups_.at(std::size_t(group)).body->isHidden(); }

void GroupBar::toggle(int group)
{
    if (isGroupOpen(group))
        collapseAll();
    else
        openGroup(group);
}

void GroupBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, tealColour());
    gradient.setColorAt(1, Qt::black);
    painter.fillRect(rect(), gradient);
}

SideBar::SideBar(QWidget* parent) : QWidget(parent), groupBar_(new GroupBar(this))
{
    setFixedWidth(kWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(groupBar_, 1);

    auto* company = new QWidget(this);
    company->setObjectName(QStringLiteral("PnEmpresa"));
    company->setAutoFillBackground(true);
    QPalette black = company->palette();
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    company->setPalette(black);
    auto* companyLayout = new QVBoxLayout(company);
    companyLayout->setContentsMargins(6, 10, 6, 10);
    companyLayout->setSpacing(3);
    auto* logo = new QLabel(company);
    logo->setPixmap(QPixmap::fromImage(report::productMark(48)));
    logo->setAlignment(Qt::AlignHCenter);
    auto* name = new QLabel(report::companyName(), company);
    name->setFont(uiFont(9, true));
    name->setAlignment(Qt::AlignHCenter);
    auto* address = new QLabel(report::companyWebAddress(), company);
    address->setAlignment(Qt::AlignHCenter);
    companyLayout->addWidget(logo);
    companyLayout->addWidget(name);
    companyLayout->addWidget(address);
    layout->addWidget(company);
}

}  // namespace korva::ui
