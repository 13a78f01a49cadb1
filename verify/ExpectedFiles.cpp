/*
 * Builds the list of REM file names a folder should hold from the ticked groups, in the fixed
 * group order, taking each group's entries from engine::groupEntries.
 */
#include "verify/ExpectedFiles.h"

#include "engine/FileSelection.h"

namespace korva::verify {

QStringList expectedRemFiles(bool orcamento, bool contabil, bool execucao, bool juridico)
{
    using engine::Group;
    // The order of this array is the order of the returned list.
    const std::pair<Group, bool> groups[] = {
        {Group::Orcamento, orcamento}, {Group::Contabil, contabil}, {Group::Execucao, execucao}, {Group::Juridico, juridico}};
    QStringList files;
    for (const auto& [group, ticked] : groups) {
        for (const QString& entry : engine::groupEntries(group)) {
            // A suffixed entry (" (Vetado)") is one the check list never lets through.
            if (ticked && !entry.contains(QLatin1Char(' ')))
                files << entry + QStringLiteral(".REM");
        }
    }
    return files;
}

}  // namespace korva::verify
