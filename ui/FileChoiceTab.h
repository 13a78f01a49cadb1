#pragma once
// The tab "Escolha os Arquivos": the check list `CheckREM` of REM files in four columns, the box
// "Marcar/Desmarcar Todos." and the hint. The list mirrors an engine::FileSelection.

#include "engine/FileSelection.h"

#include <QListWidget>
#include <QWidget>

class QCheckBox;

namespace korva::ui {

// A check list whose entries flow top to bottom in four equal columns.
class CheckListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CheckListBox(QWidget* parent = nullptr);

    // Column width and box height for the entries it holds now.
    void fitColumns();

protected:
    void resizeEvent(QResizeEvent* event) override;
};

class FileChoiceTab : public QWidget {
    Q_OBJECT
public:
    explicit FileChoiceTab(QWidget* parent = nullptr);

    // PreencheEscolheArq: the entries of the checked groups, then "Marcar/Desmarcar Todos.".
    void rebuild(bool ckOrcam, bool ckContab, bool ckExecucao, bool ckJurid);
    // CheckBoxREMClick: every enabled entry takes the box's state; vetoed ones stay off.
    void applyMarkAll();

    const engine::FileSelection& selection() const { return selection_; }
    CheckListBox* list() const { return list_; }
    QCheckBox* markAllBox() const { return markAll_; }

private:
    void refresh();
    void entryChanged(QListWidgetItem* item);

    engine::FileSelection selection_;
    CheckListBox* list_;
    QCheckBox* markAll_;
};

}  // namespace korva::ui
