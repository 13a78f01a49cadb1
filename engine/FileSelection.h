#pragma once
// The check list of REM files ("Escolha os Arquivos") and the four groups it is built from.

#include <QString>
#include <QStringList>
#include <vector>

namespace korva::engine {

enum class Group { Orcamento, Contabil, Execucao, Juridico };

// TipoREM of a group: "ORÇAMENTO", "CONTÁBEIS", "EXECUÇÃO ORÇAMENTÁRIA", "ATOS JURÍDICOS".
QString tipoREM(Group group);
// Caption of the group's box: "ORÇAMENTO", "CONTÁBIL", ...
QString groupCaption(Group group);
// The group's entries in their fixed order.
const QStringList& groupEntries(Group group);

struct CheckEntry {
    QString text;  // base name, optionally followed by a suffix such as " (Vetado)"
    bool checked = false;
    bool enabled = true;
};

class FileSelection {
public:
    // The 35 entries in the order the window starts with, all checked but the vetoed ones.
    static FileSelection initial();

    // PreencheEscolheArq: the entries of the checked groups, then CheckBoxREMClick(markAll).
    void rebuild(bool ckOrcam, bool ckContab, bool ckExecucao, bool ckJurid, bool markAll);
    // CheckBoxREMClick: vetoed and payroll entries disabled and unchecked, the rest set to markAll.
    void markAll(bool checked);
    // Checks or unchecks one enabled entry by its text or base name; false when there is none.
    bool setChecked(const QString& baseName, bool checked);
    // Ticks only the named base names (case-blind); returns the names that match no entry.
    QStringList keepOnly(const QStringList& baseNames);

    // VerificaSeFazREM's look-up: the entry for the base name, or with " (Novo 2014)",
    // " (Folha Pagto.)" or " (Vetado)"; whether it is checked.
    bool wants(const QString& baseName) const;

    const std::vector<CheckEntry>& entries() const;
    std::vector<CheckEntry>& entries();

private:
    const CheckEntry* find(const QString& text) const;
    std::vector<CheckEntry> entries_;
};

}  // namespace korva::engine
