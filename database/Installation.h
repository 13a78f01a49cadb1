#pragma once
// The suite's installation: where NUVEO.INI is, and what each path code resolves to.

#include <QChar>
#include <QDir>
#include <QString>
#include <stdexcept>

namespace korva {

// A folder that had to exist could not be created.
class FolderCreationError : public std::runtime_error {
public:
    explicit FolderCreationError(const QString& folder);
    QString message() const;  // "Não é possível criar o diretório: " + folder
};

// "Ano" or a year-code suffix that is not a whole number.
class YearConversionError : public std::runtime_error {
public:
    explicit YearConversionError(const QString& text);
    QString message() const;
};

class Installation {
public:
    // programDir: the executable's folder (or $KORVA_DIR), with or without a trailing separator.
    // separator: this workstation's path separator.
    explicit Installation(QString programDir, QChar separator = QDir::separator());

    QString programDir() const;   // always with a trailing separator
    QChar separator() const;

    // Folder, with its trailing separator, that holds the INI arqIni for this user.
    QString camIniUsuario(const QString& arqIni, bool substituir = false) const;
    // Full path of NUVEO.INI as camIniUsuario locates it.
    QString nuveoIniPath() const;

    // Resolves a path code (case-blind); may create one folder level.
    QString CaminhoDB(const QString& tipo) const;

private:
    QString programDir_;
    QChar separator_;
};

// Value of an environment variable, empty when unset.
QString GetEnvVarValue(const QString& varName);

// Starts a command line detached; true when it started.
bool AbreModulo(const QString& caminho);

// The program folder: $KORVA_DIR when set, else the executable's folder.
QString programFolder();

}  // namespace korva
