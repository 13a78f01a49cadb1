#pragma once
// The program's version and the main window's caption.

#include <QString>

namespace korva::ui {

// The version set at build time as four numbers joined by "." (missing parts are 0): "8.0.1.0".
QString GetBuildInfo();

// "NUVEO 8.0 - MÓDULO TCE-AM Versão : " and the version when the program file "KORVA2015.exe"
// (on other systems also "KORVA2015") is in `executableDir`; otherwise empty.
QString mainCaption(const QString& executableDir);

}  // namespace korva::ui
