#pragma once
// The validation log of a generation run: the problems the generators find in the accounting
// data, one message per status, group, file and description, with the run's counters.
// Saved as LOG_ERROS.XML in the data-packet format.

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <vector>

namespace korva::engine {

struct LogMessage {
    QString status;       // "ERRO" or "ADVERTENCIA"
    QString tipoArquivo;  // group of the file (TipoREM)
    QString arquivo;      // file name as the generator set it (ArqREM)
    int registro = 0;     // line of the first occurrence
    QString descricao;
    QString resolver;
    QDate data;
    QTime hora;
};

class ValidationLog {
public:
    using Clock = std::function<QDateTime()>;

    // Without a clock the messages carry the workstation's local date and time.
    explicit ValidationLog(Clock clock = {});

    // Empties the log and every counter, as at the start of a run.
    void reset();

    // Records one problem of the file arqREM of the group tipoREM. Returns false when the same
    // status, group, file and description was already logged in this run: the repetition is
    // only counted. Warnings are logged but counted as errors in neither counter.
    bool Log(const QString& tipoREM, const QString& arqREM, const QString& descricao, const QString& resolver,
             int registro, bool advertencia);

    int errosGeral() const { return errosGeral_; }      // distinct errors of the run
    int qtdErros() const { return qtdErros_; }          // distinct errors of the current file
    void resetFileErrors() { qtdErros_ = 0; }           // when a file starts and when it closes
    int erroIgnorado() const { return erroIgnorado_; }  // repetitions suppressed in the run
    const QString& tipoErro() const { return tipoErro_; }  // status of the most recent message

    // "..." before the first error, then "1 Erro Encontrado." or "N Erros Encontrados.".
    QString contaErrosText() const;
    // "..." before the first repetition, then "1 Erro Ignorados Duplicados." or "N Erros Ignorados Duplicados.".
    QString erroIgnoradoText() const;

    // Files that received a message in this run, in the order of their first message.
    const QStringList& errosTabelas() const { return errosTabelas_; }
    const std::vector<LogMessage>& messages() const { return messages_; }

    // Throws DataPacketError when the file cannot be written or read.
    void save(const QString& path) const;
    static std::vector<LogMessage> load(const QString& path);

private:
    struct MessageKey {
        QString status;
        QString tipoArquivo;
        QString arquivo;
        QString descricao;
        friend bool operator==(const MessageKey&, const MessageKey&) = default;
        friend size_t qHash(const MessageKey& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.status, key.tipoArquivo, key.arquivo, key.descricao);
        }
    };

    Clock clock_;
    std::vector<LogMessage> messages_;
    QSet<MessageKey> logged_;
    QStringList errosTabelas_;
    int errosGeral_ = 0;
    int qtdErros_ = 0;
    int erroIgnorado_ = 0;
    QString tipoErro_;
};

}  // namespace korva::engine
