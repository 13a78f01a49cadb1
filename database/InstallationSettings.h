#pragma once
// The keys of the installation INI that path codes are built from, fallbacks applied.
// Read afresh for every path code so a change to the INI counts at the next call.

#include <QString>

namespace korva {

// Upper-cases ASCII letters only, as path codes and the product marker are compared.
QString asciiUpper(QStringView text);

// The part of `folder` before the first "NUVEO_8" (any letter case), followed by "NUVEO_8";
// the whole folder when the marker is absent.
QString cutAtProductMarker(const QString& folder);

struct InstallationSettings {
    QString ANO;          // "Ano": current fiscal year
    QString Ser;          // "Servidor": database host, empty in a local installation
    QString SerTABDEF;    // "ServidorTABDEF", else Ser
    QString SO_Servidor;  // "SO_Servidor"
    QString Cam;          // "Caminho_Base_Dados": base folder as the server (or this workstation) sees it
    QString Dir;          // "Diretorio_Servidor": base folder as this workstation sees it
    QString SerTB;        // "Caminho_Base_Dados_TABDEF", else CamNUVEO8
    QString DirTABDEF;    // "Diretorio_Servidor_TABDEF", else Dir
    QString CamNUVEO8;
    QString DirNUVEO8;
    QString DirNUVEO8_TABDEF;

    bool isServerInstallation() const { return !Ser.isEmpty(); }
    // Separator of paths as the database server sees them.
    QString Barra() const;
};

InstallationSettings readInstallationSettings(const QString& iniPath);

}  // namespace korva
