#pragma once
// Files the programs keep beside themselves or find through the installation's path codes.

#include <QString>

namespace korva {
class Installation;
}

namespace korva::engine {

// LOG_ERROS.XML in the program folder.
QString logFilePath(const QString& programFolder);

// The court revenue table AM_RECEITAS_2015.xml in the suite's definitions folder (path code "TD").
QString revenueTablePath(const Installation& installation);

// KORVAPARAM.INI in the fiscal year's workstation folder (path code "D").
QString runParametersPath(const Installation& installation);

// KORVACUSTOS.TXT, the queries' fetch times, beside KORVAPARAM.INI.
QString queryCostsPath(const Installation& installation);

// The diagnostic switch: "tce_debug.config" in the program folder or, on Windows, in the
// suite's fixed folder. Only its existence counts.
bool diagnosticSwitchExists(const QString& programFolder);

}  // namespace korva::engine
