#include "ui/DesktopContext.h"

#include "database/ProfileIni.h"

namespace korva::ui {

QString eContasAddress(const Installation& installation)
{
    return ProfileIni(installation.nuveoIniPath())
        .readString(QStringLiteral("KORVA"), QStringLiteral("SITE_ECONTAS"), QStringLiteral("https://econtas.tce.am.gov.br/"));
}

}  // namespace korva::ui
