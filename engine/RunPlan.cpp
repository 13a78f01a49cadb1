#include "engine/RunPlan.h"

#include "engine/GeneratorTable.h"

namespace korva::engine {

std::vector<PlannedFile> runPlan(const LayoutCatalog& catalog, const RunRequest& request, const QString& mexer)
{
    const std::pair<Group, bool> groups[] = {{Group::Orcamento, request.ckOrcam},
                                             {Group::Contabil, request.ckContab},
                                             {Group::Execucao, request.ckExecucao},
                                             {Group::Juridico, request.ckJurid}};
    std::vector<PlannedFile> plan;
    for (const auto& [group, checked] : groups) {
        if (!checked)
            continue;
        for (const GeneratorEntry& entry : generatorTable()) {
            if (entry.group != group || (entry.only2014 && mexer != QLatin1String("2014")))
                continue;
            if (const Layout* layout = catalog.find(entry.arqREM))
                plan.push_back({layout, group});
        }
    }
    return plan;
}

}  // namespace korva::engine
