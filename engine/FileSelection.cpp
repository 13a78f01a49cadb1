#include "engine/FileSelection.h"

#include "core/TextHelpers.h"

namespace korva::engine {

QString tipoREM(Group group)
{
    switch (group) {
    case Group::Orcamento: return QStringLiteral("ORÇAMENTO");
    case Group::Contabil: return QStringLiteral("CONTÁBEIS");
    case Group::Execucao: return QStringLiteral("EXECUÇÃO ORÇAMENTÁRIA");
    case Group::Juridico: return QStringLiteral("ATOS JURÍDICOS");
    }
    return {};
}

QString groupCaption(Group group)
{
    return group == Group::Contabil ? QStringLiteral("CONTÁBIL") : tipoREM(group);
}

const QStringList& groupEntries(Group group)
{
    static const QStringList contabil{"CONTAS", "MOVCONINICIAL", "MOVCONMENSAL", "MOVCONFINAL"};
    static const QStringList orcamento{"ACAOGOVERNO", "PROGRAMATRABALHO", "DOTACAO", "MOVDOTMENSAL",
                                       "PREVISAORECEITA"};
    static const QStringList execucao{"EMPENHO", "ESTORNOEMPENHO", "LIQUIDACAO", "ANULACAOLIQUIDACAO",
                                      "PAGAMENTOMENSAL", "ANULACAOPAGAMENTOMENSAL", "RETENCAOEMPENHO",
                                      "PAGAMENTORETENCAOEMPENHO (Vetado)", "RECEITALANCADA"};
    static const QStringList juridico{"CONTRATO", "ITEMADESAOATA", "ADESAOATAEMPENHO", "ADESAOATALICITACAO",
                                      "LICITACAO", "LICITACAOEMPENHO", "ITEMLICITACAO", "COTACAO", "CERTIDAO",
                                      "PARTICIPANTELICITACAO", "CONTRATOEMPENHO", "CONVENIOEMPENHO (Vetado)",
                                      "PUBLICACAO", "TRANSFERENCIAVOLUNTARIA", "CONVENENTETV", "CERTIDAOTV",
                                      "TRANSFERENCIAVOLUNTARIAEMPENHO"};
    switch (group) {
    case Group::Orcamento: return orcamento;
    case Group::Contabil: return contabil;
    case Group::Execucao: return execucao;
    case Group::Juridico: return juridico;
    }
    return orcamento;
}

namespace {

bool isBlocked(const QString& text)
{
    return Upper(Right(text, 8)) == QLatin1String("(VETADO)")
        || Upper(Right(text, 14)) == QLatin1String("(FOLHA PAGTO.)");
}

}  // namespace

FileSelection FileSelection::initial()
{
    static const QStringList order{
        "ACAOGOVERNO", "ADESAOATAEMPENHO", "PROGRAMATRABALHO", "DOTACAO", "MOVDOTMENSAL", "CONTAS",
        "MOVCONINICIAL", "MOVCONMENSAL", "MOVCONFINAL", "EMPENHO", "ESTORNOEMPENHO", "LIQUIDACAO",
        "ANULACAOLIQUIDACAO", "PAGAMENTOMENSAL", "ANULACAOPAGAMENTOMENSAL", "RETENCAOEMPENHO",
        "PAGAMENTORETENCAOEMPENHO (Vetado)", "CONTRATO", "ITEMADESAOATA", "ADESAOATALICITACAO", "LICITACAO",
        "LICITACAOEMPENHO", "ITEMLICITACAO", "COTACAO", "CERTIDAO", "PARTICIPANTELICITACAO", "CONTRATOEMPENHO",
        "CONVENIOEMPENHO (Vetado)", "PREVISAORECEITA", "PUBLICACAO", "RECEITALANCADA", "TRANSFERENCIAVOLUNTARIA",
        "CONVENENTETV", "CERTIDAOTV", "TRANSFERENCIAVOLUNTARIAEMPENHO"};
    FileSelection selection;
    for (const QString& text : order)
        selection.entries_.push_back({text, true, true});
    selection.markAll(true);
    return selection;
}

void FileSelection::rebuild(bool ckOrcam, bool ckContab, bool ckExecucao, bool ckJurid, bool markAllChecked)
{
    entries_.clear();
    const std::pair<Group, bool> groups[] = {{Group::Contabil, ckContab},
                                             {Group::Orcamento, ckOrcam},
                                             {Group::Execucao, ckExecucao},
                                             {Group::Juridico, ckJurid}};
    for (const auto& [group, checked] : groups) {
        if (!checked)
            continue;
        for (const QString& text : groupEntries(group))
            entries_.push_back({text, false, true});
    }
    markAll(markAllChecked);
}

void FileSelection::markAll(bool checked)
{
    for (CheckEntry& entry : entries_) {
        if (isBlocked(entry.text)) {
            entry.enabled = false;
            entry.checked = false;
        } else {
            entry.checked = checked;
        }
    }
}

bool FileSelection::setChecked(const QString& baseName, bool checked)
{
    for (CheckEntry& entry : entries_) {
        const bool sameName = entry.text.compare(baseName, Qt::CaseInsensitive) == 0
            || entry.text.section(QLatin1Char(' '), 0, 0).compare(baseName, Qt::CaseInsensitive) == 0;
        if (sameName && entry.enabled) {
            entry.checked = checked;
            return true;
        }
    }
    return false;
}

QStringList FileSelection::keepOnly(const QStringList& baseNames)
{
    for (CheckEntry& entry : entries_)
        entry.checked = false;
    QStringList unknown;
    for (const QString& name : baseNames) {
        if (!setChecked(name, true))
            unknown << name;
    }
    return unknown;
}

const CheckEntry* FileSelection::find(const QString& text) const
{
    for (const CheckEntry& entry : entries_) {
        if (entry.text == text)
            return &entry;
    }
    return nullptr;
}

bool FileSelection::wants(const QString& baseName) const
{
    static const QString suffixes[] = {QString(), QStringLiteral(" (Novo 2014)"), QStringLiteral(" (Folha Pagto.)"),
                                       QStringLiteral(" (Vetado)")};
    for (const QString& suffix : suffixes) {
        if (const CheckEntry* entry = find(baseName + suffix))
            return entry->checked;
    }
    return false;
}

const std::vector<CheckEntry>& FileSelection::entries() const { return entries_; }
std::vector<CheckEntry>& FileSelection::entries() { return entries_; }

}  // namespace korva::engine
