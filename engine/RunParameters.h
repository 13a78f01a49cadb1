#pragma once
// The user's last choices, kept in KORVAPARAM.INI (section "KORVA") in the year's workstation folder.

#include <QString>
#include <QStringList>

namespace korva::engine {

struct RunParameters {
    QString caminho;      // output folder text
    int entidade = 0;     // position in the entity list, from 0
    int referencia = -1;  // month position, 0 = January; -1 none selected
    bool vazio = false;
    bool ckOrca = true;
    bool ckCont = true;
    bool ckJuri = true;
    bool ckExec = true;
    // Folders of earlier months for "Verificar Arquivos"; kept apart from the run's choices.
    QStringList anteriores;

    static RunParameters read(const QString& iniPath);
    // The run's choices; `anteriores` is left as the file has it. Returns false when the file
    // cannot be written.
    bool write(const QString& iniPath) const;
    // Only `anteriores`, whenever the verification's folders change.
    static bool writeEarlierFolders(const QString& iniPath, const QStringList& folders);
};

// The file name inside the folder of path code "D".
QString runParametersFileName();

}  // namespace korva::engine
