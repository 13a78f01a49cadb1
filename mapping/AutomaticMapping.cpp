#include "mapping/AutomaticMapping.h"

#include "core/TextHelpers.h"

namespace korva::mapping {

QString automaticPattern(const QString& CODRE)
{
    QString code = CODRE;
    code.remove(u'.');
    return code.left(8) + QLatin1Char('%');
}

AutomaticMappingResult mapAutomatically(RevenueAccounts& accounts, const std::vector<CourtRevenue>& courtTable)
{
    AutomaticMappingResult result;
    for (int row = 0; row < accounts.size(); ++row) {
        if (!accounts.at(row).COD_TCE.isEmpty())
            continue;
        const QString pattern = automaticPattern(accounts.at(row).CODRE);
        const CourtRevenue* match = nullptr;
        int matches = 0;
        for (const CourtRevenue& revenue : courtTable) {
            if (likeMatches(revenue.RECEITA, pattern)) {
                match = &revenue;
                ++matches;
            }
        }
        if (matches == 1) {
            accounts.setCourtCode(row, OnlyDigit(match->RECEITA));
            ++result.filled;
        } else {
            result.complete = false;
        }
    }
    return result;
}

QString automaticMappingIncompleteText()
{
    return QStringLiteral("Finalizado. \rPorem nem todas as Contas foram parametrizadas por conter vários registros "
                          "a definir.\rLocalize-as e defina manualmente!");
}

QString automaticMappingCompleteText()
{
    return QStringLiteral("Todas as Contas foram Parametrizadas com Sucesso!");
}

}  // namespace korva::mapping
