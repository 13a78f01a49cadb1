#include "engine/GenerationRun.h"

#include "core/TextHelpers.h"
#include "database/Connection.h"
#include "engine/FolderLock.h"
#include "engine/QueryCosts.h"
#include "engine/QueryPrefetch.h"
#include "engine/QueryRunner.h"
#include "engine/RemWriter.h"
#include "engine/ResultRow.h"
#include "engine/RunPlan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <thread>

namespace korva::engine {

namespace {

const QString kErrorsText = QStringLiteral("Existem Arquivos Gerados com Erro!");
const QString kWarningsText = QStringLiteral("Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!");
const QString kSuccessText = QStringLiteral("Arquivos Gerados com Sucesso!");

QString errorText(const std::exception& error) { return QString::fromUtf8(error.what()); }

// Results fetched ahead of the file being written hold at most this much memory.
constexpr qsizetype kPrefetchAheadBytes = 32 * 1024 * 1024;

// One query at a time per core: more engine threads than cores only contend for them.
int defaultPrefetchWorkers()
{
    bool isNumber = false;
    const int configured = qEnvironmentVariableIntValue("KORVA_PREFETCH_WORKERS", &isNumber);
    if (isNumber && configured >= 0)
        return qMin(configured, 64);
    return static_cast<int>(qMax(1U, std::thread::hardware_concurrency()));
}

QString lockNotRemovedText(const QString& folder, const QString& reason)
{
    return QStringLiteral("A trava %1 de uma geração que não terminou não pôde ser removida da pasta %2.\nMensagem do "
                          "sistema: %3")
        .arg(QLatin1String(kRunLockFileName), QDir::toNativeSeparators(folder), reason);
}

}  // namespace

class GenerationRun::Impl {
public:
    Impl(db::Connection& connection, const LayoutCatalog& catalog, QString mexer, QString logPath,
         RunObserver& observer, std::function<QDateTime()> clock)
        : connection_(connection), catalog_(catalog), mexer_(std::move(mexer)), logPath_(std::move(logPath)),
          observer_(observer), clock_(clock ? std::move(clock) : [] { return QDateTime::currentDateTime(); }),
          log_(clock_)
    {
    }

    RunResult run(const RunRequest& request);
    void setPrefetchWorkers(int workers) { prefetchWorkers_ = qMax(0, workers); }
    void setQueryCostsPath(const QString& path) { costsPath_ = path; }
    void cancel() { cancelRequested_ = true; }
    bool running() const { return running_; }
    const ValidationLog& log() const { return log_; }

private:
    RunResult refuse(const QString& text);
    RunResult finish(RunOutcome outcome, const QString& text);
    void generateAll();
    std::vector<QueryPrefetch::Query> prefetchQueries(const std::vector<PlannedFile>& plan,
                                                      const QueryCosts& costs) const;
    void keepFetchTimes(QueryCosts costs) const;
    bool wants(const QString& arqREM) const;
    QStringList wantedFiles(const std::vector<PlannedFile>& plan) const;
    void generate(const Layout& layout);
    bool criaArquivo();
    void gravaLinha(const QString& record);
    void incrementa();
    void fecharArquivo();
    void closeNotGenerated();
    void logProblem(const QString& descricao, const QString& resolver, int registro);
    void logInterruption(const QString& failure);
    void fixedPoint();
    void handleCancel();
    void reportProgress();

    db::Connection& connection_;
    const LayoutCatalog& catalog_;
    QString mexer_;
    QString logPath_;
    RunObserver& observer_;
    std::function<QDateTime()> clock_;
    ValidationLog log_;

    std::atomic<bool> cancelRequested_{false};
    bool running_ = false;
    bool pararProgresso_ = false;
    bool cancelled_ = false;  // the user cancelled this run

    RunRequest request_;
    RunValues values_;
    QString tipoREM_;
    QString arqREM_;
    RemWriter writer_;
    FileRow row_;
    bool temRegistro_ = false;
    bool rowOpen_ = false;   // a file row is shown and not yet completed
    bool rowsDone_ = false;  // the current generator walked all its rows
    QString notGenerated_;
    QString keptIn_;
    int progressDone_ = 0;
    int progressTotal_ = 1;
    int progressShown_ = -1;  // the percentage last reported
    std::unique_ptr<QueryPrefetch> prefetch_;
    int prefetchWorkers_ = defaultPrefetchWorkers();
    QString costsPath_;
};

RunResult GenerationRun::Impl::refuse(const QString& text)
{
    observer_.runFinished(RunOutcome::Refused, text);
    return {RunOutcome::Refused, text, false, {}, {}};
}

RunResult GenerationRun::Impl::finish(RunOutcome outcome, const QString& text)
{
    running_ = false;
    RunResult result{outcome, text, cancelled_, notGenerated_, keptIn_};
    // A failure's box names the file it left unfinished; a cancellation's box is its driver's.
    if (outcome == RunOutcome::Failed && !notGenerated_.isEmpty())
        result.text += QStringLiteral("\n\n") + notGeneratedNote(result);
    observer_.runFinished(outcome, result.text);
    return result;
}

RunResult GenerationRun::Impl::run(const RunRequest& request)
{
    if (running_)
        return refuse(QStringLiteral("Já existe uma geração em andamento."));

    // A fresh log, on disk too, before anything is checked.
    log_.reset();
    try {
        if (QFile::exists(logPath_))
            QFile::remove(logPath_);
        log_.save(logPath_);
    } catch (const std::exception& error) {
        return refuse(errorText(error));
    }

    bool entityIsNumber = false;
    const int entity = request.empresa.trimmed().toInt(&entityIsNumber);
    if (!entityIsNumber)
        return refuse(noEntityText());
    // On first use neither folder nor month is chosen: the folder comes first, its box opens the picker.
    if (request.pasta.trimmed().isEmpty() || !QFileInfo(request.pasta).isDir())
        return refuse(folderMissingText());
    bool monthIsNumber = false;
    const int month = request.mes.trimmed().toInt(&monthIsNumber);
    if (!monthIsNumber || month < 1 || month > 12)
        return refuse(noMonthText());
    // The fiscal year goes into the queries unquoted: anything but four digits would change them.
    if (mexer_.size() != 4 || OnlyDigit(mexer_) != mexer_)
        return refuse(QStringLiteral("Exercício inválido no banco de dados: CADCLI.MEXER = '%1'.").arg(mexer_));

    // Taken for the whole run and given back however it ends (see FolderLock).
    FolderLock folderLock(request.pasta);
    if (!folderLock.tryLock()) {
        return refuse(folderLock.removalError().isEmpty() ? folderInUseText(request.pasta, folderLock.status())
                                                          : lockNotRemovedText(request.pasta, folderLock.removalError()));
    }

    running_ = true;
    request_ = request;
    values_ = RunValues{QString::number(entity), QStringLiteral("'%1'").arg(month, 2, 10, QLatin1Char('0')), mexer_};
    pararProgresso_ = false;
    cancelled_ = false;
    cancelRequested_ = false;
    notGenerated_.clear();
    keptIn_.clear();
    rowOpen_ = false;
    observer_.runStarted();

    try {
        generateAll();
    } catch (const std::exception& error) {
        // The run ends here; the open file is closed and its row completed, the log says so.
        const QString message = errorText(error);
        // The file it stopped is incomplete: it stays under its incomplete name, its row says so.
        pararProgresso_ = true;
        closeNotGenerated();
        logInterruption(message);
        try {
            log_.save(logPath_);
        } catch (const std::exception&) {
            // The run's own failure is the one to report.
        }
        return finish(RunOutcome::Failed, message);
    }

    RunOutcome outcome = RunOutcome::Success;
    QString text = kSuccessText;
    if (log_.errosGeral() > 0) {
        outcome = RunOutcome::Errors;
        text = kErrorsText;
    } else if (!log_.messages().empty()) {
        outcome = RunOutcome::Warnings;
        text = kWarningsText;
    }
    if (cancelled_)
        logInterruption({});
    try {
        log_.save(logPath_);
    } catch (const std::exception& error) {
        return finish(RunOutcome::Failed, errorText(error));
    }
    return finish(outcome, text);
}

void GenerationRun::Impl::generateAll()
{
    const std::vector<PlannedFile> plan = runPlan(catalog_, request_, mexer_);
    // Whatever happens from here on, no file of an earlier run of a kind asked for can pass for
    // this run's: the folder holds this run's whole files, the one it stopped in, and nothing else.
    removeEarlierFiles(request_.pasta, wantedFiles(plan));
    const QueryCosts costs = costsPath_.isEmpty() ? QueryCosts() : QueryCosts::read(costsPath_);
    prefetch_ = std::make_unique<QueryPrefetch>(connection_, prefetchQueries(plan, costs), values_.EMPRESA,
                                                prefetchWorkers_, kPrefetchAheadBytes);
    // Ended however the run ends: the fetches under way are aborted and the workers joined.
    const auto endPrefetch = qScopeGuard([this] { prefetch_.reset(); });
    for (const PlannedFile& file : plan) {
        tipoREM_ = tipoREM(file.group);
        generate(*file.layout);
    }
    keepFetchTimes(costs);
}

// Only the order of the next run depends on it: a file that cannot be written changes nothing else.
void GenerationRun::Impl::keepFetchTimes(QueryCosts costs) const
{
    if (costsPath_.isEmpty())
        return;
    for (const auto& [arqREM, milliseconds] : prefetch_->fetchTimes())
        costs.record(arqREM, milliseconds);
    costs.write(costsPath_);
}

// Whether the file ("EMPENHO.REM") is ticked; the selection knows files by their base names.
bool GenerationRun::Impl::wants(const QString& arqREM) const
{
    return request_.selection.wants(arqREM.left(arqREM.size() - 4));
}

QStringList GenerationRun::Impl::wantedFiles(const std::vector<PlannedFile>& plan) const
{
    QStringList files;
    for (const PlannedFile& file : plan) {
        if (wants(file.layout->arqREM))
            files << file.layout->arqREM;
    }
    return files;
}

std::vector<QueryPrefetch::Query> GenerationRun::Impl::prefetchQueries(const std::vector<PlannedFile>& plan,
                                                                       const QueryCosts& costs) const
{
    std::vector<QueryPrefetch::Query> queries;
    for (const PlannedFile& file : plan) {
        const Layout& layout = *file.layout;
        if (!wants(layout.arqREM))
            continue;
        try {
            queries.push_back({layout.arqREM, layout.query(values_), layout.filter, costs.estimate(layout.arqREM)});
        } catch (const std::exception&) {
            // Left to the run, which asks for the text again when it reaches the file and fails there.
        }
    }
    return queries;
}

void GenerationRun::Impl::generate(const Layout& layout)
{
    arqREM_ = layout.arqREM;
    if (!criaArquivo())
        return;

    if (layout.preflight) {
        const LogFn logFn = [this](const QString& d, const QString& r, int registro) { logProblem(d, r, registro); };
        if (!layout.preflight(connection_, values_, logFn)) {
            rowsDone_ = true;
            fecharArquivo();
            return;
        }
    }

    const QString query = layout.query(values_);
    observer_.transcript(transcriptBlock(arqREM_, query));
    // While a worker still fetches this file's rows, "Cancelar" acts as it does at a row.
    const QueryResult result = prefetch_->take({arqREM_, query, layout.filter}, connection_, [this] { fixedPoint(); });
    if (pararProgresso_)
        return;
    progressDone_ = 0;
    progressTotal_ = result.rowCount() + 1;
    if (result.rowCount() > 0)
        temRegistro_ = true;
    reportProgress();

    ResultRow row(result, values_, arqREM_);
    RecordBuilder records(layout, result);
    for (int index = 0; index < result.rowCount(); ++index) {
        row.moveTo(index);
        for (const RowStep& step : layout.steps) {
            if (step.rule)
                step.rule(row);
            else if (step.fails(row))
                logProblem(step.descricao, step.resolver(row), row.recNo());
        }
        if (row.written())
            gravaLinha(records.build(row));
        incrementa();
    }
    rowsDone_ = true;
    fecharArquivo();
}

bool GenerationRun::Impl::criaArquivo()
{
    if (pararProgresso_)
        return false;
    if (!wants(arqREM_)) {
        fixedPoint();
        return false;
    }
    log_.resetFileErrors();
    temRegistro_ = false;
    rowsDone_ = false;
    progressDone_ = 0;
    progressTotal_ = 1;
    row_ = FileRow{};
    row_.arquivo = arqREM_.toLower();
    row_.tipoArquivo = tipoREM_;
    observer_.fileRowCreated(row_);
    rowOpen_ = true;
    // Created before the window gets a word in: once its row is shown, the file is either
    // generated whole or left under its incomplete name, never an earlier run's file.
    try {
        writer_.open(remFilePath(request_.pasta, arqREM_));
    } catch (const WriteError&) {
        closeNotGenerated();
        throw;
    }
    fixedPoint();
    // A cancellation taken there has closed the file again.
    return writer_.isOpen();
}

void GenerationRun::Impl::gravaLinha(const QString& record)
{
    if (!pararProgresso_ && writer_.isOpen())
        writer_.writeLine(record);
}

void GenerationRun::Impl::incrementa()
{
    ++progressDone_;
    reportProgress();
    fixedPoint();
}

void GenerationRun::Impl::fecharArquivo()
{
    if (!writer_.isOpen())
        return;
    ++progressDone_;
    reportProgress();
    fixedPoint();
    if (!writer_.isOpen())
        return;
    // A cancellation before the last row leaves the file unfinished; one taken just now does not.
    if (!rowsDone_) {
        closeNotGenerated();
        return;
    }
    try {
        writer_.finish();
    } catch (const WriteError&) {
        closeNotGenerated();
        throw;
    }
    const QString path = writer_.path();

    row_.linhas = QString::number(Quantaslin(path));
    row_.data = clock_().date().toString(QStringLiteral("dd/MM/yyyy"));
    row_.tamanho = sizeText(path);
    int image = log_.qtdErros() == 0 ? 1 : 0;
    if (!temRegistro_)
        image = 2;
    if (log_.qtdErros() > 0) {
        row_.resultado = QString::number(log_.qtdErros()) + QStringLiteral(" REGISTROS COM ERROS!");
        image = 0;
    } else if (log_.tipoErro() == QLatin1String("ADVERTENCIA")) {
        row_.resultado = QStringLiteral("COM ADVERTÊNCIA!");
        image = 4;
    } else {
        row_.resultado.clear();
        if (temRegistro_)
            image = 1;
    }
    row_.stateImage = image;
    rowOpen_ = false;
    log_.resetFileErrors();
    observer_.fileClosed(row_);
}

// The run stopped inside the current file (a cancellation, an error): whatever was written stays
// under the incomplete name for whoever wants to see how far it got, and nothing sendable is left.
void GenerationRun::Impl::closeNotGenerated()
{
    if (!rowOpen_)
        return;
    rowOpen_ = false;
    writer_.abandon();
    const QString kept = writer_.writingPath();
    notGenerated_ = row_.arquivo;
    row_.status = kNotGeneratedStatus;
    row_.data = clock_().date().toString(QStringLiteral("dd/MM/yyyy"));
    if (writer_.started() && QFileInfo::exists(kept)) {
        keptIn_ = QFileInfo(kept).fileName();
        row_.linhas = QString::number(Quantaslin(kept));
        row_.tamanho = sizeText(kept);
    }
    row_.resultado = cancelled_ ? QStringLiteral("NÃO GERADO: CANCELADO!") : QStringLiteral("NÃO GERADO: ERRO!");
    row_.stateImage = kNotGeneratedImage;
    log_.resetFileErrors();
    observer_.fileClosed(row_);
}

void GenerationRun::Impl::logProblem(const QString& descricao, const QString& resolver, int registro)
{
    if (log_.Log(tipoREM_, arqREM_, descricao, resolver, registro, false))
        observer_.logMessageAdded(log_.messages().back(), log_.contaErrosText(), log_.erroIgnoradoText());
    else
        observer_.duplicateIgnored(log_.erroIgnoradoText());
    fixedPoint();
}

// The log says the run did not end and which file it left unfinished, for whoever reads the log
// later than the closing box. failure: the error that ended the run; empty for a cancellation.
void GenerationRun::Impl::logInterruption(const QString& failure)
{
    const QString cause = failure.isEmpty() ? QStringLiteral("GERAÇÃO CANCELADA") : QStringLiteral("GERAÇÃO INTERROMPIDA POR UM ERRO");
    QString resolver = QStringLiteral("GERE O MÊS NOVAMENTE.");
    if (!keptIn_.isEmpty())
        resolver = QStringLiteral("OS REGISTROS GRAVADOS ATÉ A INTERRUPÇÃO FICARAM EM %1, QUE NÃO DEVE SER ENVIADO. ").arg(keptIn_) + resolver;
    if (!failure.isEmpty())
        resolver = failure + QLatin1Char(' ') + resolver;
    // The file the run stopped in, not the last one it passed over on its way out.
    tipoREM_ = notGenerated_.isEmpty() ? QString() : row_.tipoArquivo;
    arqREM_ = notGenerated_.toUpper();
    logProblem(cause + (notGenerated_.isEmpty() ? QStringLiteral(": OS ARQUIVOS SEGUINTES NÃO FORAM GERADOS")
                                                : QStringLiteral(": ARQUIVO NÃO GERADO")),
               resolver, 0);
}

// Drawing a progress bar per row would cost more than the row: only a new percentage is shown.
void GenerationRun::Impl::reportProgress()
{
    const int percent = static_cast<int>(qint64(progressDone_) * 100 / progressTotal_);
    if (progressDone_ != 0 && percent == progressShown_)
        return;
    progressShown_ = percent;
    observer_.progress(progressDone_, progressTotal_);
}

void GenerationRun::Impl::fixedPoint()
{
    observer_.processEvents();
    if (cancelRequested_ && !pararProgresso_)
        handleCancel();
}

void GenerationRun::Impl::handleCancel()
{
    // No further file will ask for its rows.
    if (prefetch_)
        prefetch_->stop();
    pararProgresso_ = true;
    cancelled_ = true;
    fecharArquivo();
    observer_.cancelled();
}

QString notGeneratedNote(const RunResult& result)
{
    if (result.notGenerated.isEmpty())
        return {};
    if (result.keptIn.isEmpty())
        return QStringLiteral("O arquivo %1 não foi gerado.").arg(result.notGenerated);
    return QStringLiteral("O arquivo %1 não foi gerado: os registros gravados até a interrupção ficaram em %2, que não "
                          "deve ser enviado.")
        .arg(result.notGenerated, result.keptIn);
}

QString noEntityText() { return QStringLiteral("Selecione uma Entidade."); }
QString folderMissingText() { return QStringLiteral("Local onde o Arquivo será gerado Inexistente!"); }
QString noMonthText() { return QStringLiteral("Selecione o Mês de Referência."); }

GenerationRun::GenerationRun(db::Connection& connection, const LayoutCatalog& catalog, QString mexer,
                             QString logPath, RunObserver& observer, std::function<QDateTime()> clock)
    : impl_(std::make_unique<Impl>(connection, catalog, std::move(mexer), std::move(logPath), observer,
                                   std::move(clock)))
{
}

GenerationRun::~GenerationRun() = default;

RunResult GenerationRun::run(const RunRequest& request) { return impl_->run(request); }
void GenerationRun::setPrefetchWorkers(int workers) { impl_->setPrefetchWorkers(workers); }
void GenerationRun::setQueryCostsPath(const QString& path) { impl_->setQueryCostsPath(path); }
void GenerationRun::cancel() { impl_->cancel(); }
bool GenerationRun::isRunning() const { return impl_->running(); }
const ValidationLog& GenerationRun::log() const { return impl_->log(); }

}  // namespace korva::engine
