#include "ui/BuildInfo.h"

#include "platform/SystemServices.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace korva::ui {

QString GetBuildInfo()
{
    QStringList parts = QStringLiteral(KORVA_VERSION).split(QLatin1Char('.'));
    QStringList numbers;
    for (int i = 0; i < 4; ++i)
        numbers << QString::number(i < parts.size() ? parts[i].toInt() : 0);
    return numbers.join(QLatin1Char('.'));
}

QString mainCaption(const QString& executableDir)
{
    const QDir folder(executableDir);
    // The program file as the suite names it, or as this system names programs.
    const bool present = QFileInfo::exists(folder.filePath(QStringLiteral("KORVA2015.exe"))) ||
                         QFileInfo(folder.filePath(QStringLiteral("KORVA2015") + platform::executableSuffix())).isFile();
    return present ? QStringLiteral("NUVEO 8.0 - MÓDULO TCE-AM Versão : ") + GetBuildInfo() : QString();
}

}  // namespace korva::ui
