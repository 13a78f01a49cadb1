#include "GenerationHarness.h"

#include "TempInstallation.h"

#include "database/Session.h"
#include "layouts/AllLayouts.h"

#include <QDir>
#include <QFile>

namespace korva::test {

namespace {

// Every fixture starts from a client, a script number and three entities.
QString baseline(const QString& year)
{
    return QStringLiteral(
               "INSERT INTO CADCLI (CLNT1, MEXER, ENDERE, CGC) VALUES ('PREFEITURA DE TESTE', '%1', 'RUA A, 1', "
               "'11.222.333/0001-44');\n"
               "INSERT INTO VERSAO (NROSCRIPT) VALUES (7300);\n"
               "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'Prefeitura de Teste');\n"
               "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'Câmara de Teste');\n"
               "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (3, 'Fundo de Teste');\n"
               "COMMIT;\n")
        .arg(year);
}

class RecordingObserver : public engine::RunObserver {
public:
    explicit RecordingObserver(GenerationOutcome& outcome) : outcome_(outcome) {}
    void fileClosed(const engine::FileRow& row) override { outcome_.rows.push_back(row); }
    void transcript(const QString& block) override { outcome_.transcript << block; }

private:
    GenerationOutcome& outcome_;
};

}  // namespace

QList<QByteArray> GenerationOutcome::records(const QString& fileName) const
{
    QList<QByteArray> lines = files.value(fileName).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

class GenerationHarness::Impl {
public:
    Impl(const QString& fixtureSql, const QString& year)
        : year_(year),
          installation_({SqlScript::accountingSchema(), SqlScript::text(baseline(year)),
                         SqlScript::text(fixtureSql + QStringLiteral("\nCOMMIT;\n"))},
                        year)
    {
        QDir(installation_.programDir()).mkdir(QStringLiteral("out"));
    }

    QString year_;
    TempInstallation installation_;
};

GenerationHarness::GenerationHarness(const QString& fixtureSql, const QString& year)
    : impl_(std::make_unique<Impl>(fixtureSql, year))
{
}

GenerationHarness::~GenerationHarness() = default;

QString GenerationHarness::outputFolder() const { return impl_->installation_.programDir() + QStringLiteral("out/"); }

GenerationOutcome GenerationHarness::generate(const QStringList& files, const QString& empresa, const QString& mes)
{
    GenerationOutcome outcome;
    Session session(impl_->installation_.installation());
    const engine::LayoutCatalog catalog = layouts::allLayouts();
    RecordingObserver observer(outcome);
    engine::GenerationRun run(session.connection(), catalog, impl_->year_,
                              impl_->installation_.programDir() + QStringLiteral("LOG_ERROS.XML"), observer,
                              [] { return QDateTime(QDate(2015, 3, 31), QTime(10, 30, 0)); });

    engine::RunRequest request;
    request.empresa = empresa;
    request.mes = mes;
    request.pasta = outputFolder();
    request.selection = engine::FileSelection::initial();
    request.selection.keepOnly(files);
    outcome.result = run.run(request);
    outcome.log = run.log().messages();
    outcome.erroIgnorado = run.log().erroIgnorado();

    const QDir out(outputFolder());
    for (const QString& name : out.entryList(QDir::Files)) {
        QFile file(out.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            outcome.files.insert(name, file.readAll());
    }
    return outcome;
}

}  // namespace korva::test
