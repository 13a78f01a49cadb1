#include "engine/ProgramFiles.h"

#include "database/Installation.h"
#include "engine/QueryCosts.h"
#include "engine/RunParameters.h"

#include <QDir>
#include <QFileInfo>

namespace korva::engine {

QString logFilePath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("LOG_ERROS.XML"));
}

QString revenueTablePath(const Installation& installation)
{
    return installation.CaminhoDB(QStringLiteral("TD")) + QStringLiteral("AM_RECEITAS_2015.xml");
}

QString runParametersPath(const Installation& installation)
{
    return installation.CaminhoDB(QStringLiteral("D")) + runParametersFileName();
}

QString queryCostsPath(const Installation& installation)
{
    return installation.CaminhoDB(QStringLiteral("D")) + queryCostsFileName();
}

bool diagnosticSwitchExists(const QString& programFolder)
{
    if (QFileInfo::exists(QDir(programFolder).filePath(QStringLiteral("tce_debug.config"))))
        return true;
    // The suite's fixed folder is a Windows path; elsewhere it is no absolute path and names no file.
    const QString suiteSwitch = QStringLiteral("C:\\ALTARIS\\NUVEO_8\\tce_debug.config");
    return QDir::isAbsolutePath(suiteSwitch) && QFileInfo::exists(suiteSwitch);
}

}  // namespace korva::engine
