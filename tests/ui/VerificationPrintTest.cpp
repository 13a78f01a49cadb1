// The printed check of a folder: the log's client header on each page, the findings under
// their file's bar, and the totals after them.

#include "ui/report/VerificationPrint.h"

#include <QBuffer>
#include <QDir>
#include <QPdfWriter>
#include <QtTest>

using namespace korva;

class VerificationPrintTest : public QObject {
    Q_OBJECT
private slots:
    void findingsThenTotalsUnderTheClientHeader();
};

void VerificationPrintTest::findingsThenTotalsUnderTheClientHeader()
{
    verify::VerificationReport report;
    report.pasta = QStringLiteral("/dados/2015/03");
    report.arquivos = {QStringLiteral("movconmensal.rem")};
    report.findings = {
        {verify::FindingSeverity::Advertencia, QString(), 0, 0, QStringLiteral("arquivo ausente: CONTAS.REM")},
        {verify::FindingSeverity::Advertencia, QStringLiteral("movconmensal.rem"), 0, 0,
         QStringLiteral("débitos e créditos não se igualam: débitos 500,00, créditos 499,99, diferença 0,01")},
    };
    verify::AmountSum debits;
    debits.add(50000);
    report.totais = {{QStringLiteral("movconmensal.rem"), 2, 0, {{5, QStringLiteral("DEBITO"), debits}}}};

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter device(&buffer);
    device.setPageLayout(report::LogReport::pageLayout());
    device.setResolution(300);
    const report::LogReportHeader header{QStringLiteral("PREFEITURA DE TESTE"), QStringLiteral("RUA A, 1"),
                                         QStringLiteral("11.222.333/0001-44"), {}};
    const report::VerificationPrint print(header, report, QDateTime(QDate(2015, 4, 1), QTime(8, 5, 9)));
    const auto pages = print.layout(device);
    QCOMPARE(pages.size(), std::size_t(1));
    const QStringList texts = pages[0].texts();
    for (const QString& expected :
         {QStringLiteral("PREFEITURA DE TESTE"), QStringLiteral("CNPJ: 11.222.333/0001-44"), QStringLiteral("Página: 1 de 1"),
          report::VerificationPrint::title(), QStringLiteral("Pasta"), QStringLiteral("arquivo ausente: CONTAS.REM"),
          QStringLiteral("Arquivo: movconmensal.rem"), QStringLiteral("Resumo"), QStringLiteral("5 DEBITO"),
          QStringLiteral("500,00"), QStringLiteral("Data: 01/04/2015")})
        QVERIFY2(texts.contains(expected), qPrintable(expected + QStringLiteral("\n") + texts.join('\n')));
    QVERIFY(texts.indexOf(QStringLiteral("Arquivo: movconmensal.rem")) < texts.indexOf(QStringLiteral("Resumo")));
    // The folder is printed in the system's own form (back slashes on Windows).
    QVERIFY(texts.contains(QStringLiteral("PASTA: %1 - 1 arquivo(s) verificado(s): 0 erro(s), 2 advertência(s).")
                               .arg(QDir::toNativeSeparators(QStringLiteral("/dados/2015/03")))));
}

QTEST_MAIN(VerificationPrintTest)
#include "VerificationPrintTest.moc"
