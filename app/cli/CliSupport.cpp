#include "cli/CliSupport.h"

#include "database/ProfileIni.h"
#include "platform/SystemServices.h"

#include <QFile>
#include <QFileInfo>

namespace korva::cli {

CommandError::CommandError(const QString& message) : std::runtime_error(message.toStdString()) {}

QString CommandError::message() const { return QString::fromStdString(what()); }

void printOut(const QString& text)
{
    platform::write(platform::Stream::Out, text + QLatin1Char('\n'));
}

void printErr(const QString& text)
{
    platform::write(platform::Stream::Err, text + QLatin1Char('\n'));
}

QString terminalText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString optionValue(const QStringList& args, const QString& name)
{
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == name && i + 1 < args.size())
            return args[i + 1];
        if (args[i].startsWith(name + QLatin1Char('=')))
            return args[i].mid(name.size() + 1);
    }
    return {};
}

Groups parseGroups(const QString& text)
{
    if (text.isEmpty())
        return {};
    Groups groups{false, false, false, false};
    for (const QString& raw : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = raw.trimmed().toLower();
        if (name == QLatin1String("orcamento"))
            groups.orcamento = true;
        else if (name == QLatin1String("contabil"))
            groups.contabil = true;
        else if (name == QLatin1String("execucao"))
            groups.execucao = true;
        else if (name == QLatin1String("juridico"))
            groups.juridico = true;
        else
            throw CommandError(QStringLiteral("Grupo desconhecido: '%1' (use orcamento, contabil, execucao, juridico).")
                                   .arg(raw));
    }
    return groups;
}

void requireKnownOptions(const QStringList& args, const QStringList& known)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString name = args[i].section(QLatin1Char('='), 0, 0);
        if (!known.contains(name))
            throw CommandError(QStringLiteral("Opção desconhecida: %1").arg(args[i]));
        if (!args[i].contains(QLatin1Char('='))) {
            if (i + 1 >= args.size() || args[i + 1].startsWith(QLatin1String("--")))
                throw CommandError(QStringLiteral("A opção %1 precisa de um valor.").arg(name));
            ++i;
        }
    }
}

Installation openInstallation()
{
    const Installation installation(programFolder());
    const QString iniPath = installation.nuveoIniPath();
    if (!QFileInfo::exists(iniPath))
        throw CommandError(QStringLiteral("Arquivo NUVEO.INI não encontrado: %1\n"
                                          "Defina KORVA_DIR com a pasta do programa que contém o NUVEO.INI.")
                               .arg(iniPath));
    QFile readable(iniPath);
    if (!readable.open(QIODevice::ReadOnly))
        throw CommandError(QStringLiteral("Não foi possível ler o arquivo NUVEO.INI: %1 (%2)").arg(iniPath, readable.errorString()));
    readable.close();
    const QString ano = ProfileIni(iniPath).readString(QStringLiteral("NUVEO"), QStringLiteral("Ano"));
    bool isNumber = false;
    ano.toInt(&isNumber);
    if (ano.size() != 4 || !isNumber)
        throw CommandError(QStringLiteral("Exercício inválido no NUVEO.INI (%1): chave \"Ano\" = '%2'.").arg(iniPath, ano));
    return installation;
}

db::Connection& connect(Session& session)
{
    try {
        return session.connection();
    } catch (const db::ClientLibraryError& error) {
        throw CommandError(error.message());
    } catch (const std::exception& error) {
        throw CommandError(QStringLiteral("Não foi possível abrir o banco de dados %1:\n%2")
                               .arg(session.resolveTarget().database, QString::fromUtf8(error.what())));
    }
}

}  // namespace korva::cli
