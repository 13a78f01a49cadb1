#include "database/ErrorTranslation.h"

#include "core/TextHelpers.h"
#include "database/Connection.h"
#include "database/Session.h"

#include <optional>

namespace korva::db {

namespace {

const QString kErro = QStringLiteral("Erro");

struct LockFields {
    QString bloqBanco;
    QString bloqNome;
    QString bloqMsg;
};

// The lock fields of the database, read over a connection of its own that ends here.
// nullopt when anything on the way fails.
std::optional<LockFields> readLockFields(const Installation& installation)
{
    try {
        const std::unique_ptr<Connection> lockCheck = Connection::open(Session(installation).connectionSettings());
        LockFields fields;
        const auto rows = lockCheck->query(QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
        if (rows->next()) {
            fields.bloqBanco = rows->text(0);
            fields.bloqNome = rows->text(1);
            fields.bloqMsg = rows->text(2);
        }
        return fields;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

class Translator {
public:
    Translator(const QString& msg, const Installation& installation)
        : msg_(msg), upper_(Upper(msg)), installation_(installation)
    {
    }

    ErrorTranslation run();

private:
    // A line feed, then Msg from `position` up to and including the next double quote.
    QString RETORNA(qsizetype position) const
    {
        const qsizetype quote = msg_.indexOf(u'"', position);
        return QStringLiteral("\n") + (quote < 0 ? msg_.mid(position) : msg_.mid(position, quote - position + 1));
    }

    qsizetype find(const QString& fragment) const { return upper_.indexOf(fragment); }
    bool has(const QString& fragment) const { return find(fragment) >= 0; }

    void show(const QString& text)
    {
        result_.messages.push_back({kErro, UserMessage::Icon::Error, text, false});
    }

    void lockCheck();

    const QString& msg_;
    const QString upper_;
    const Installation& installation_;
    ErrorTranslation result_;
};

ErrorTranslation Translator::run()
{
    if (has(QStringLiteral("DEADLOCK"))) {
        result_.messages.push_back(
            {QStringLiteral("Atenção"), UserMessage::Icon::Warning,
             QStringLiteral("Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o "
                            "problema entre em contato com seu representante ou suporte técnico, informando o "
                            "problema abaixo.\r\rDescrição do problema: \r")
                 + msg_,
             true});
        result_.endsProgram = true;
    }
    if (const qsizetype at = find(QStringLiteral("VALOR_MENOR_ANULADO")); at >= 0)
        show(QStringLiteral("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo "
                            "devido já existir uma anulação! \rA Operação será cancelada.\r\r Checagem:")
             + RETORNA(at));
    if (const qsizetype at = find(QStringLiteral("FK_")); at >= 0)
        show(QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando "
                            "alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:")
             + RETORNA(at));
    if (has(QStringLiteral("UNIQUE INDEX")) || has(QStringLiteral("PK_")))
        show(QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será "
                            "cancelada.\r")
             + upper_);
    if (has(QStringLiteral("MUST HAVE A VALUE")))
        show(QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"));
    if (has(QStringLiteral("COLUMN UNKNOWN")))
        show(QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar "
                            "Atualização do TABDEF...\r\rPode ser Necessário Atualizar o Banco do Exercicio "
                            "Anterior\r\rErro Campo Não Encontrado:")
             + upper_);
    // Upper-casing leaves accented letters alone, so these fragments keep theirs in lower case.
    if (has(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!"))
        || has(QStringLiteral("FALHA CATASTRóFICA")))
        lockCheck();
    if (result_.messages.empty())
        show(QStringLiteral("Ocorreram Problemas...\r") + msg_);
    return result_;
}

void Translator::lockCheck()
{
    const std::optional<LockFields> lock = readLockFields(installation_);
    if (!lock)
        return;
    if (lock->bloqBanco == QLatin1String("S"))
        show(QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA "
                            "Operação será cancelada.\r\rUsuário responsável pelo bloqueio: ")
             + lock->bloqNome + QStringLiteral("\r") + QStringLiteral("Mensagem do usuário: ") + lock->bloqMsg
             + QStringLiteral("\r") + QStringLiteral("\r") + QStringLiteral("Erro:") + msg_);
    else
        show(msg_);
}

}  // namespace

ErrorTranslation Tratar_Erro(const QString& Msg, const Installation& installation)
{
    return Translator(Msg, installation).run();
}

}  // namespace korva::db
