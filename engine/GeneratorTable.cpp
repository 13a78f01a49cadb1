#include "engine/GeneratorTable.h"

namespace korva::engine {

const std::vector<GeneratorEntry>& generatorTable()
{
    using G = Group;
    static const std::vector<GeneratorEntry> table{
        {"ACAOGOVERNO.REM", G::Orcamento},
        {"PROGRAMATRABALHO.REM", G::Orcamento},
        {"DOTACAO.REM", G::Orcamento},
        {"MOVDOTMENSAL.REM", G::Orcamento},
        {"PREVISAORECEITA.REM", G::Orcamento},
        {"CONTAS.REM", G::Contabil},
        {"MOVCONINICIAL.REM", G::Contabil},
        {"MOVCONMENSAL.REM", G::Contabil},
        {"MOVCONFINAL.REM", G::Contabil},
        {"EMPENHO.REM", G::Execucao},
        {"ESTORNOEMPENHO.REM", G::Execucao},
        {"LIQUIDACAO.REM", G::Execucao},
        {"ANULACAOLIQUIDACAO.REM", G::Execucao},
        {"PAGAMENTOMENSAL.REM", G::Execucao},
        {"ANULACAOPAGAMENTOMENSAL.REM", G::Execucao},
        {"RETENCAOEMPENHO.REM", G::Execucao},
        {"PAGAMENTORETENCAOEMPENHO.REM", G::Execucao, true},
        {"RECEITALANCADA.REM", G::Execucao},
        {"CONTRATO.REM", G::Juridico},
        {"ITEMADESAOATA.REM", G::Juridico},
        {"ADESAOATALICITACAO.REM", G::Juridico},
        {"LICITACAO.REM", G::Juridico},
        {"ITEMLICITACAO.REM", G::Juridico},
        {"COTACAO.REM", G::Juridico},
        {"CERTIDAO.REM", G::Juridico},
        {"PARTICIPANTELICITACAO.REM", G::Juridico},
        {"CONTRATOEMPENHO.REM", G::Juridico},
        {"PUBLICACAO.REM", G::Juridico},
        {"ADESAOATAEMPENHO.REM", G::Juridico},
        {"LICITACAOEMPENHO.REM", G::Juridico},
        {"TRANSFERENCIAVOLUNTARIA.REM", G::Juridico},
        {"CONVENENTETV.REM", G::Juridico},
        {"CERTIDAOTV.REM", G::Juridico},
        {"TRANSFERENCIAVOLUNTARIAEMPENHO.REM", G::Juridico},
    };
    return table;
}

}  // namespace korva::engine
