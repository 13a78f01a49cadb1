#pragma once
// One generation run: the chosen groups' generators in their fixed order, each producing
// at most one REM file, with the validation log and the file list reported to an observer.

#include "engine/FileSelection.h"
#include "engine/FolderLock.h"
#include "engine/Layout.h"
#include "engine/RunObserver.h"
#include "engine/ValidationLog.h"

#include <QDateTime>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

namespace korva::db {
class Connection;
}

namespace korva::engine {

struct RunRequest {
    QString empresa;      // entity number, e.g. "1" or "001"
    QString mes;          // two digits, "01" to "12"
    QString pasta;        // output folder
    bool ckOrcam = true;
    bool ckContab = true;
    bool ckExecucao = true;
    bool ckJurid = true;
    FileSelection selection;  // the ticked entries of the check list
};

struct RunResult {
    RunOutcome outcome = RunOutcome::Refused;
    QString text;  // the outcome text or the error's own message
    bool cancelled = false;  // "Cancelar" stopped the run: the files are not all there
    QString notGenerated;  // the file the run stopped while writing it ("empenho.rem"), if any
    QString keptIn;        // the incomplete file holding its records ("empenho.rem.incompleto"), if any
};

// Says which file was not generated and where its records were kept; empty when the run did not
// stop inside a file.
QString notGeneratedNote(const RunResult& result);

// The refusals of a run's choices, by which a window knows the field at fault.
QString noEntityText();       // "Selecione uma Entidade."
QString folderMissingText();  // "Local onde o Arquivo será gerado Inexistente!"
QString noMonthText();        // "Selecione o Mês de Referência."

class GenerationRun {
public:
    // logPath: where LOG_ERROS.XML is saved. mexer: fiscal year of the open database.
    GenerationRun(db::Connection& connection, const LayoutCatalog& catalog, QString mexer, QString logPath,
                  RunObserver& observer, std::function<QDateTime()> clock = {});
    ~GenerationRun();

    RunResult run(const RunRequest& request);
    // How many threads fetch queries ahead of the run; 0 fetches each file's rows when the run
    // reaches it. By default $KORVA_PREFETCH_WORKERS, else the machine's number of cores.
    void setPrefetchWorkers(int workers);
    // Where the queries' fetch times are kept between runs (see QueryCosts); none by default.
    void setQueryCostsPath(const QString& path);
    // Safe from any thread or from the observer's processEvents(); acts at the next fixed point.
    void cancel();
    bool isRunning() const;

    const ValidationLog& log() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace korva::engine
