#pragma once
// The selection panel `PnSelecao` of the generation window: entity, reference month, output
// folder and the four group boxes, with the choices remembered in KORVAPARAM.INI.

#include "engine/AccountingData.h"
#include "engine/RunParameters.h"

#include <QFrame>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

namespace korva::ui {

class SelectionPanel : public QFrame {
    Q_OBJECT
public:
    explicit SelectionPanel(QWidget* parent = nullptr);

    // "01 - Janeiro " to "12 - Dezembro", as the suite spells them.
    static const QStringList& monthEntries();

    // One entry "001 - NAME" per entity; selects the first entity and the first month.
    void setEntities(const std::vector<engine::Entity>& entities);
    // Applies the remembered choices in the order CAMINHO, ENTIDADE, REFERENCIA, VAZIO,
    // CKORCA, CKCONT, CKJURI, CKEXEC; a group box that changes announces it.
    void apply(const engine::RunParameters& parameters);
    engine::RunParameters parameters() const;

    // The chosen entity's number as its entry starts ("001"), empty when none is chosen.
    QString empresa() const;
    // The chosen month's two digits, empty when none is chosen.
    QString mes() const;
    QString pasta() const;
    // The folder the picker returned, with a separator at its end.
    void setChosenFolder(const QString& folder);

    // The entity drop-down takes the keyboard: it is the first choice of a run.
    void focusEntity();
    // After a refused run, the field at fault takes the keyboard.
    void focusMonth();
    void focusFolder();

    bool ckOrcam() const;
    bool ckContab() const;
    bool ckExecucao() const;
    bool ckJurid() const;

signals:
    void groupsChanged();
    void folderButtonClicked();

private:
    QComboBox* cbent_;
    QComboBox* cbMes_;
    QLineEdit* edPasta_;
    QToolButton* btnAbre_;
    QCheckBox* ckOrcam_;
    QCheckBox* ckContab_;
    QCheckBox* ckExecucao_;
    QCheckBox* ckJurid_;
    QCheckBox* checkVazio_;
};

}  // namespace korva::ui
