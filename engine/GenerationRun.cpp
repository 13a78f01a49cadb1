#include "engine/GenerationRun.h"

#include "core/TextHelpers.h"
#include "database/Connection.h"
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
    void generate(const Layout& layout);
    bool criaArquivo();
    void gravaLinha(const QString& record);
    void incrementa();
    void fecharArquivo();
    void logProblem(const QString& descricao, const QString& resolver, int registro);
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
    return {RunOutcome::Refused, text};
}

RunResult GenerationRun::Impl::finish(RunOutcome outcome, const QString& text)
{
    running_ = false;
    observer_.runFinished(outcome, text);
    return {outcome, text, cancelled_};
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
        return refuse(QStringLiteral("Selecione uma Entidade."));
    // On first use neither folder nor month is chosen: the folder comes first, its box opens the picker.
    if (request.pasta.trimmed().isEmpty() || !QFileInfo(request.pasta).isDir())
        return refuse(QStringLiteral("Local onde o Arquivo será gerado Inexistente!"));
    bool monthIsNumber = false;
    const int month = request.mes.trimmed().toInt(&monthIsNumber);
    if (!monthIsNumber || month < 1 || month > 12)
        return refuse(QStringLiteral("Selecione o Mês de Referência."));
    // The fiscal year goes into the queries unquoted: anything but four digits would change them.
    if (mexer_.size() != 4 || OnlyDigit(mexer_) != mexer_)
        return refuse(QStringLiteral("Exercício inválido no banco de dados: CADCLI.MEXER = '%1'.").arg(mexer_));

    running_ = true;
    request_ = request;
    values_ = RunValues{QString::number(entity), QStringLiteral("'%1'").arg(month, 2, 10, QLatin1Char('0')), mexer_};
    pararProgresso_ = false;
    cancelled_ = false;
    cancelRequested_ = false;
    observer_.runStarted();

    try {
        generateAll();
    } catch (const std::exception& error) {
        // The run ends here; the open file is closed and its row completed, the log file keeps the empty log.
        const QString message = errorText(error);
        // The file it stopped is incomplete: like a cancelled one, its row never shows success.
        pararProgresso_ = true;
        try {
            fecharArquivo();
        } catch (const std::exception&) {
            writer_.close();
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

std::vector<QueryPrefetch::Query> GenerationRun::Impl::prefetchQueries(const std::vector<PlannedFile>& plan,
                                                                       const QueryCosts& costs) const
{
    std::vector<QueryPrefetch::Query> queries;
    for (const PlannedFile& file : plan) {
        const Layout& layout = *file.layout;
        if (!request_.selection.wants(layout.arqREM.left(layout.arqREM.size() - 4)))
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
            fecharArquivo();
            return;
        }
    }

    const QString query = layout.query(values_);
    observer_.transcript(transcriptBlock(arqREM_, query));
    const QueryResult result =
        prefetch_->take({arqREM_, query, layout.filter}, connection_, [this] { observer_.processEvents(); });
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
    fecharArquivo();
}

bool GenerationRun::Impl::criaArquivo()
{
    if (pararProgresso_)
        return false;
    if (!request_.selection.wants(arqREM_.left(arqREM_.size() - 4))) {
        fixedPoint();
        return false;
    }
    log_.resetFileErrors();
    temRegistro_ = false;
    progressDone_ = 0;
    progressTotal_ = 1;
    row_ = FileRow{};
    row_.arquivo = arqREM_.toLower();
    row_.tipoArquivo = tipoREM_;
    observer_.fileRowCreated(row_);
    fixedPoint();
    if (pararProgresso_) {
        // Cancelled before the file was touched: an earlier file of that name stays as it was.
        row_.stateImage = 4;
        observer_.fileClosed(row_);
        return false;
    }
    try {
        writer_.open(remFilePath(request_.pasta, arqREM_));
    } catch (const WriteError&) {
        // The row was shown: complete it, never as a success, before the error ends the run.
        row_.stateImage = 4;
        observer_.fileClosed(row_);
        throw;
    }
    return true;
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
    const QString path = writer_.path();
    writer_.close();
    // Writes to a file whose folder was removed meanwhile succeed and go nowhere.
    const bool vanished = !QFileInfo::exists(path);
    const bool incomplete = pararProgresso_ || vanished;

    row_.linhas = QString::number(Quantaslin(path));
    row_.data = clock_().date().toString(QStringLiteral("dd/MM/yyyy"));
    row_.tamanho = sizeText(path);
    int image = log_.qtdErros() == 0 ? 1 : 0;
    if (!temRegistro_)
        image = 2;
    if (incomplete)
        image = 4;
    if (log_.qtdErros() > 0) {
        row_.resultado = QString::number(log_.qtdErros()) + QStringLiteral(" REGISTROS COM ERROS!");
        image = 0;
    } else if (log_.tipoErro() == QLatin1String("ADVERTENCIA")) {
        row_.resultado = QStringLiteral("COM ADVERTÊNCIA!");
        image = 4;
    } else {
        row_.resultado.clear();
        // A cancelled file is incomplete: it keeps the cancellation image, never the success one.
        if (temRegistro_ && !incomplete)
            image = 1;
    }
    row_.stateImage = image;
    log_.resetFileErrors();
    observer_.fileClosed(row_);
    if (vanished)
        throw WriteError(QStringLiteral("O arquivo %1 não existe mais: a pasta de saída foi removida ou o arquivo "
                                        "apagado durante a geração.")
                             .arg(path));
}

void GenerationRun::Impl::logProblem(const QString& descricao, const QString& resolver, int registro)
{
    if (log_.Log(tipoREM_, arqREM_, descricao, resolver, registro, false))
        observer_.logMessageAdded(log_.messages().back(), log_.contaErrosText(), log_.erroIgnoradoText());
    else
        observer_.duplicateIgnored(log_.erroIgnoradoText());
    fixedPoint();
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
    log_.resetFileErrors();
    temRegistro_ = true;
    fecharArquivo();
    observer_.cancelled();
}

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
