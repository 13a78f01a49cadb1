/*
 * Counts findings by severity and turns those counts into the report's exit status and its
 * one-line Portuguese summary.
 */
#include "verify/VerificationFinding.h"

#include <algorithm>

namespace korva::verify {

QString severityText(FindingSeverity severity)
{
    // Any severity other than Erro reads as ADVERTENCIA.
    return severity == FindingSeverity::Erro ? QStringLiteral("ERRO") : QStringLiteral("ADVERTENCIA");
}

int VerificationReport::count(FindingSeverity severity) const
{
    return int(std::count_if(findings.begin(), findings.end(),
                             [severity](const VerificationFinding& finding) { return finding.severity == severity; }));
}

int VerificationReport::exitStatus() const
{
    // Errors take precedence, so one error among ten warnings still gives 2.
    if (count(FindingSeverity::Erro) > 0)
        return 2;
    return findings.empty() ? 0 : 1;
}

QString VerificationReport::summary() const
{
    // The file count comes from arquivos, not from totais.
    const QString files = QStringLiteral("%1 arquivo(s) verificado(s)").arg(arquivos.size());
    if (findings.empty())
        return files + QStringLiteral(": nenhum problema encontrado.");
    return files + QStringLiteral(": %1 erro(s), %2 advertência(s).")
                       .arg(count(FindingSeverity::Erro))
                       .arg(count(FindingSeverity::Advertencia));
}

}  // namespace korva::verify
