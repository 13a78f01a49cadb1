#include "ui/SelectionPanel.h"

#include "engine/FileSelection.h"
#include "ui/LookAndFeel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace korva::ui {

namespace {

QCheckBox* groupBox(const QString& objectName, engine::Group group, QWidget* parent)
{
    auto* box = new QCheckBox(engine::groupCaption(group), parent);
    box->setObjectName(objectName);
    box->setChecked(true);
    box->setFont(uiFont(8, true));
    return box;
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(uiFont(8, true));
    return label;
}

}  // namespace

const QStringList& SelectionPanel::monthEntries()
{
    static const QStringList entries{
        "01 - Janeiro ", "02 - Fevereiro", "03 - Março ",   "04 - Abril",     "05 - Maio ",     "06 - Junho",
        "07 - Julho ",   "08 -  Agosto",   "09 - Setembro ", "10 - Outubro ", "11 - Novembro ", "12 - Dezembro"};
    return entries;
}

SelectionPanel::SelectionPanel(QWidget* parent)
    : QFrame(parent), cbent_(new QComboBox(this)), cbMes_(new QComboBox(this)), edPasta_(new QLineEdit(this)),
      btnAbre_(new QToolButton(this)), ckOrcam_(groupBox(QStringLiteral("CkOrcam"), engine::Group::Orcamento, this)),
      ckContab_(groupBox(QStringLiteral("CkContab"), engine::Group::Contabil, this)),
      ckExecucao_(groupBox(QStringLiteral("CkExecucao"), engine::Group::Execucao, this)),
      ckJurid_(groupBox(QStringLiteral("CkJurid"), engine::Group::Juridico, this)),
      checkVazio_(new QCheckBox(QStringLiteral("Gerar Arquivos sem Registros"), this))
{
    setObjectName(QStringLiteral("PnSelecao"));
    setFrameShape(QFrame::StyledPanel);

    cbent_->setObjectName(QStringLiteral("cbent"));
    cbent_->setMinimumWidth(420);
    cbMes_->setObjectName(QStringLiteral("CbMes"));
    cbMes_->addItems(monthEntries());
    cbMes_->setMinimumWidth(150);
    edPasta_->setObjectName(QStringLiteral("EdPasta"));
    edPasta_->setText(QStringLiteral("C:\\TEMP\\E-CONTAS\\"));
    btnAbre_->setObjectName(QStringLiteral("BtnAbre"));
    btnAbre_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    btnAbre_->setToolTip(QStringLiteral("Escolher a pasta"));
    btnAbre_->setCursor(Qt::PointingHandCursor);
    // Files without records are always produced; the box only keeps its remembered state.
    checkVazio_->setObjectName(QStringLiteral("CheckVazio"));
    checkVazio_->setVisible(false);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(3);
    grid->addWidget(caption(QStringLiteral("Entidade"), this), 0, 0);
    grid->addWidget(caption(QStringLiteral("Mês de Referência"), this), 0, 1);
    grid->addWidget(cbent_, 1, 0);
    grid->addWidget(cbMes_, 1, 1);
    grid->addWidget(caption(QStringLiteral("Pasta onde os arquivos serão salvos"), this), 2, 0, 1, 2);
    auto* folderRow = new QHBoxLayout;
    folderRow->setSpacing(2);
    folderRow->addWidget(edPasta_, 1);
    folderRow->addWidget(btnAbre_);
    grid->addLayout(folderRow, 3, 0, 1, 2);
    auto* groups = new QHBoxLayout;
    groups->setSpacing(18);
    for (QCheckBox* box : {ckOrcam_, ckContab_, ckExecucao_, ckJurid_})
        groups->addWidget(box);
    groups->addStretch(1);
    grid->addLayout(groups, 4, 0, 1, 2);
    grid->setColumnStretch(2, 1);

    for (QCheckBox* box : {ckOrcam_, ckContab_, ckExecucao_, ckJurid_})
        connect(box, &QCheckBox::toggled, this, &SelectionPanel::groupsChanged);
    connect(btnAbre_, &QToolButton::clicked, this, &SelectionPanel::folderButtonClicked);
}

void SelectionPanel::setEntities(const std::vector<engine::Entity>& entities)
{
    cbent_->clear();
    for (const engine::Entity& entity : entities)
        cbent_->addItem(entity.entry());
    cbent_->setCurrentIndex(cbent_->count() > 0 ? 0 : -1);
    cbMes_->setCurrentIndex(0);
}

void SelectionPanel::apply(const engine::RunParameters& p)
{
    edPasta_->setText(p.caminho);
    // A remembered position beyond the list selects nothing, as the suite's lists do.
    cbent_->setCurrentIndex(p.entidade >= 0 && p.entidade < cbent_->count() ? p.entidade : -1);
    cbMes_->setCurrentIndex(p.referencia >= 0 && p.referencia < cbMes_->count() ? p.referencia : -1);
    checkVazio_->setChecked(p.vazio);
    ckOrcam_->setChecked(p.ckOrca);
    ckContab_->setChecked(p.ckCont);
    ckJurid_->setChecked(p.ckJuri);
    ckExecucao_->setChecked(p.ckExec);
}

engine::RunParameters SelectionPanel::parameters() const
{
    engine::RunParameters p;
    p.caminho = edPasta_->text();
    p.entidade = cbent_->currentIndex();
    p.referencia = cbMes_->currentIndex();
    p.vazio = checkVazio_->isChecked();
    p.ckOrca = ckOrcam_->isChecked();
    p.ckCont = ckContab_->isChecked();
    p.ckJuri = ckJurid_->isChecked();
    p.ckExec = ckExecucao_->isChecked();
    return p;
}

QString SelectionPanel::empresa() const { return cbent_->currentIndex() < 0 ? QString() : cbent_->currentText().left(3); }

QString SelectionPanel::mes() const { return cbMes_->currentIndex() < 0 ? QString() : cbMes_->currentText().left(2); }

QString SelectionPanel::pasta() const { return edPasta_->text(); }

void SelectionPanel::setChosenFolder(const QString& folder)
{
    QString text = QDir::toNativeSeparators(folder);
    if (!text.endsWith(QDir::separator()))
        text += QDir::separator();
    edPasta_->setText(text);
}

void SelectionPanel::focusEntity() { cbent_->setFocus(Qt::OtherFocusReason); }
void SelectionPanel::focusMonth() { cbMes_->setFocus(Qt::OtherFocusReason); }
void SelectionPanel::focusFolder() { edPasta_->setFocus(Qt::OtherFocusReason); }

bool SelectionPanel::ckOrcam() const { return ckOrcam_->isChecked(); }
bool SelectionPanel::ckContab() const { return ckContab_->isChecked(); }
bool SelectionPanel::ckExecucao() const { return ckExecucao_->isChecked(); }
bool SelectionPanel::ckJurid() const { return ckJurid_->isChecked(); }

}  // namespace korva::ui
