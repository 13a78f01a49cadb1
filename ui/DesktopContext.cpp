#include "ui/DesktopContext.h"

#include "database/ProfileIni.h"

#include <QDesktopServices>

namespace korva::ui {

bool openInBrowser(const QUrl& address) { return QDesktopServices::openUrl(address); }

QString eContasAddress(const Installation& installation)
{
    const QString configured =
        ProfileIni(installation.nuveoIniPath()).readString(QStringLiteral("KORVA"), QStringLiteral("SITE_ECONTAS"));
    return configured.isEmpty() ? QStringLiteral("https://econtas.tce.am.gov.br/") : configured;
}

}  // namespace korva::ui
