#pragma once
// A verification report as one line per finding, for the message of a failed expectation.

#include "verify/FolderVerifier.h"

#include <string>

namespace korva::test {

inline std::string describe(const verify::VerificationReport& report)
{
    std::string text;
    for (const verify::VerificationFinding& f : report.findings)
        text += QStringLiteral("%1 %2:%3:%4 %5\n")
                    .arg(verify::severityText(f.severity), f.arquivo)
                    .arg(f.linha)
                    .arg(f.campo)
                    .arg(f.mensagem)
                    .toStdString();
    return text;
}

}  // namespace korva::test
