#pragma once
// What a generation run tells whoever drives it (the window or the command line).

#include "engine/ValidationLog.h"

#include <QString>

namespace korva::engine {

// One row of the file list.
struct FileRow {
    QString arquivo;              // lower-case file name
    QString status = QStringLiteral("Concluído!");
    QString tipoArquivo;          // the group (TipoREM)
    QString linhas;               // filled when the file closes
    QString data;
    QString tamanho;              // "N Kb"
    QString resultado;            // "", "N REGISTROS COM ERROS!", "COM ADVERTÊNCIA!"
    int stateImage = 3;           // 0 errors, 1 success, 2 no rows, 3 being written, 4 warnings, 5 not generated
};

// The row of a file that the run stopped while it was being written (a cancellation or an error):
// it is not in the folder under its REM name.
constexpr int kNotGeneratedImage = 5;
const QString kNotGeneratedStatus = QStringLiteral("Não Gerado!");

enum class RunOutcome {
    Success,   // "Arquivos Gerados com Sucesso!"
    Warnings,  // "Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!"
    Errors,    // "Existem Arquivos Gerados com Erro!"
    Failed,    // an error ended the run
    Refused,   // the run could not start (no entity, no month, no folder, already running)
};

class RunObserver {
public:
    virtual ~RunObserver() = default;
    // The choices passed the checks and the generators are about to be called.
    virtual void runStarted() {}
    virtual void fileRowCreated(const FileRow&) {}
    virtual void progress(int /*done*/, int /*total*/) {}
    virtual void fileClosed(const FileRow&) {}
    virtual void logMessageAdded(const LogMessage&, const QString& /*contaErrosText*/, const QString& /*erroIgnoradoText*/) {}
    virtual void duplicateIgnored(const QString& /*erroIgnoradoText*/) {}
    virtual void transcript(const QString& /*block*/) {}
    // A fixed point where the driver may handle its pending events (and ask to cancel).
    virtual void processEvents() {}
    virtual void cancelled() {}
    virtual void runFinished(RunOutcome, const QString& /*text*/) {}
};

}  // namespace korva::engine
