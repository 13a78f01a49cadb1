#include "engine/ValidationLog.h"

#include "engine/DataPacket.h"

#include <algorithm>
#include <array>

namespace korva::engine {

namespace {

const QString StatusErro = QStringLiteral("ERRO");
const QString StatusAdvertencia = QStringLiteral("ADVERTENCIA");

// Fields of LOG_ERROS.XML, in this order.
enum LogField { Status, TipoArquivo, Arquivo, Registro, Descricao, Resolver, Data, Hora, FieldCount };

const std::array<DataPacketField, FieldCount>& logFields()
{
    static const std::array<DataPacketField, FieldCount> fields = {{
        {QStringLiteral("STATUS"), QStringLiteral("string"), 11},
        {QStringLiteral("TIPOARQUIVO"), QStringLiteral("string"), 50},
        {QStringLiteral("ARQUIVO"), QStringLiteral("string"), 50},
        {QStringLiteral("REGISTRO"), QStringLiteral("i4")},
        {QStringLiteral("DESCRICAO"), QStringLiteral("string"), 5000},
        {QStringLiteral("RESOLVER"), QStringLiteral("string"), 5000},
        {QStringLiteral("DATA"), QStringLiteral("date")},
        {QStringLiteral("HORA"), QStringLiteral("time")},
    }};
    return fields;
}

const QString DateFormat = QStringLiteral("yyyyMMdd");
const QString TimeFormat = QStringLiteral("hh:mm:ss");

std::optional<QString> dateText(const QDate& date)
{
    if (!date.isValid())
        return std::nullopt;
    return date.toString(DateFormat);
}

// hh:mm:ss followed by three digits of milliseconds, as the format's time fields are written.
std::optional<QString> timeText(const QTime& time)
{
    if (!time.isValid())
        return std::nullopt;
    return time.toString(TimeFormat) + QString::number(time.msec()).rightJustified(3, u'0');
}

// Reads the values of one saved log, naming the file, row and text of any value it cannot take.
class LogReader {
public:
    LogReader(const QString& path, const DataPacket& packet) : path_(path), packet_(packet)
    {
        for (std::size_t f = 0; f < FieldCount; ++f) {
            const std::optional<std::size_t> index = packet.fieldIndex(logFields()[f].name);
            if (!index)
                fail(QStringLiteral("falta o campo %1").arg(logFields()[f].name));
            position_[f] = *index;
        }
    }

    std::vector<LogMessage> messages() const
    {
        std::vector<LogMessage> result;
        result.reserve(packet_.rows.size());
        for (std::size_t row = 0; row < packet_.rows.size(); ++row) {
            LogMessage message;
            message.status = text(row, Status);
            message.tipoArquivo = text(row, TipoArquivo);
            message.arquivo = text(row, Arquivo);
            message.registro = registro(row);
            message.descricao = text(row, Descricao);
            message.resolver = text(row, Resolver);
            message.data = data(row);
            message.hora = hora(row);
            result.push_back(std::move(message));
        }
        return result;
    }

private:
    [[noreturn]] void fail(const QString& reason) const
    {
        throw DataPacketError(QStringLiteral("Arquivo XML inválido: %1 (%2)").arg(path_, reason));
    }

    [[noreturn]] void failOnValue(std::size_t row, LogField field, const QString& value) const
    {
        fail(QStringLiteral("%1 inválido na linha %2: \"%3\"").arg(logFields()[field].name).arg(row + 1).arg(value));
    }

    const std::optional<QString>& value(std::size_t row, LogField field) const
    {
        return packet_.rows[row][position_[field]];
    }

    QString text(std::size_t row, LogField field) const { return value(row, field).value_or(QString()); }

    int registro(std::size_t row) const
    {
        const std::optional<QString>& registro = value(row, Registro);
        if (!registro)
            return 0;
        bool ok = false;
        const int number = registro->trimmed().toInt(&ok);
        if (!ok)
            failOnValue(row, Registro, *registro);
        return number;
    }

    QDate data(std::size_t row) const
    {
        const std::optional<QString>& data = value(row, Data);
        if (!data)
            return {};
        const QDate date = QDate::fromString(*data, DateFormat);
        if (!date.isValid())
            failOnValue(row, Data, *data);
        return date;
    }

    // With or without the three digits of milliseconds.
    QTime hora(std::size_t row) const
    {
        const std::optional<QString>& hora = value(row, Hora);
        if (!hora)
            return {};
        QTime time = QTime::fromString(hora->left(TimeFormat.size()), TimeFormat);
        const QString milliseconds = hora->mid(TimeFormat.size());
        const bool threeDigits = milliseconds.size() == 3
            && std::all_of(milliseconds.begin(), milliseconds.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (threeDigits)
            time = time.addMSecs(milliseconds.toInt());
        if (!(milliseconds.isEmpty() || threeDigits) || !time.isValid())
            failOnValue(row, Hora, *hora);
        return time;
    }

    const QString& path_;
    const DataPacket& packet_;
    std::array<std::size_t, FieldCount> position_{};
};

}  // namespace

ValidationLog::ValidationLog(Clock clock) : clock_(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })) {}

void ValidationLog::reset()
{
    messages_.clear();
    logged_.clear();
    errosTabelas_.clear();
    errosGeral_ = 0;
    qtdErros_ = 0;
    erroIgnorado_ = 0;
    tipoErro_.clear();
}

bool ValidationLog::Log(const QString& tipoREM, const QString& arqREM, const QString& descricao,
                        const QString& resolver, int registro, bool advertencia)
{
    tipoErro_ = advertencia ? StatusAdvertencia : StatusErro;
    if (!errosTabelas_.contains(arqREM))
        errosTabelas_.append(arqREM);

    MessageKey key{tipoErro_, tipoREM, arqREM, descricao};
    if (logged_.contains(key)) {
        ++erroIgnorado_;
        return false;
    }
    logged_.insert(std::move(key));
    if (!advertencia) {
        ++errosGeral_;
        ++qtdErros_;
    }
    const QDateTime now = clock_();
    messages_.push_back({tipoErro_, tipoREM, arqREM, registro, descricao, resolver, now.date(), now.time()});
    return true;
}

QString ValidationLog::contaErrosText() const
{
    if (errosGeral_ == 0)
        return QStringLiteral("...");
    return QString::number(errosGeral_)
        + (errosGeral_ > 1 ? QStringLiteral(" Erros Encontrados.") : QStringLiteral(" Erro Encontrado."));
}

QString ValidationLog::erroIgnoradoText() const
{
    if (erroIgnorado_ == 0)
        return QStringLiteral("...");
    return QString::number(erroIgnorado_)
        + (erroIgnorado_ > 1 ? QStringLiteral(" Erros Ignorados Duplicados.")
                             : QStringLiteral(" Erro Ignorados Duplicados."));
}

void ValidationLog::save(const QString& path) const
{
    DataPacket packet;
    packet.fields.assign(logFields().begin(), logFields().end());
    packet.rows.reserve(messages_.size());
    for (const LogMessage& m : messages_) {
        packet.rows.push_back({m.status, m.tipoArquivo, m.arquivo, QString::number(m.registro), m.descricao,
                               m.resolver, dateText(m.data), timeText(m.hora)});
    }
    writeDataPacket(path, packet);
}

std::vector<LogMessage> ValidationLog::load(const QString& path)
{
    const DataPacket packet = readDataPacket(path);
    return LogReader(path, packet).messages();
}

}  // namespace korva::engine
