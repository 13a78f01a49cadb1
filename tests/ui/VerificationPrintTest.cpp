// The printed check of a folder: the log's client header on each page, the findings under
// their file's bar, and the totals after them; no text drawn over another, whatever its length.

#include "ui/report/VerificationPrint.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace korva;

class VerificationPrintTest : public QObject {
    Q_OBJECT
private slots:
    void findingsThenTotalsUnderTheClientHeader();
    void noTextRunsIntoAnother();
    void pdfTextKeepsEveryLabelWhole();
};

namespace {

const QString kLongName = QStringLiteral("transferenciavoluntariaempenho-copia-da-pasta-de-marco-enviada-ao-tribunal.rem");

// Labels from the shortest to the widest the report can print, next to long messages.
verify::VerificationReport longLabels()
{
    using verify::FindingSeverity;
    verify::VerificationReport report;
    report.pasta = QStringLiteral("/dados/2015/03");
    report.arquivos = {QStringLiteral("empenho.rem"), kLongName};
    const QString message = QStringLiteral("empenho 00004 de 2015, unidade 020601: consta de EMPENHO.REM com a unidade "
                                           "020201, e esta frase continua para ocupar mais de uma linha do relatório");
    report.findings = {
        {FindingSeverity::Erro, QString(), 0, 0, QStringLiteral("arquivo ausente: CONTAS.REM")},
        {FindingSeverity::Advertencia, QStringLiteral("empenho.rem"), 1, 3, message},
        {FindingSeverity::Advertencia, QStringLiteral("empenho.rem"), 12345, 13, message},
        {FindingSeverity::Erro, kLongName, 99999, 99, message},
    };
    verify::AmountSum sum;
    sum.add(123456789012);
    report.totais = {{kLongName, 12345, 678, {{13, QStringLiteral("VALOR_ANULACAO_LIQUIDACAO_DO_EMPENHO"), sum}}}};
    return report;
}

const report::LogReportHeader kHeader{QStringLiteral("PREFEITURA DE TESTE"), QStringLiteral("RUA A, 1"),
                                      QStringLiteral("11.222.333/0001-44"), {}};

}  // namespace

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
    const report::VerificationPrint print(kHeader, report, QDateTime(QDate(2015, 4, 1), QTime(8, 5, 9)));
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
    QVERIFY(texts.contains(QStringLiteral("PASTA: /dados/2015/03 - 1 arquivo(s) verificado(s): 0 erro(s), 2 advertência(s).")));
}

void VerificationPrintTest::noTextRunsIntoAnother()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter device(&buffer);
    device.setPageLayout(report::LogReport::pageLayout());
    device.setResolution(300);
    const report::VerificationPrint print(kHeader, longLabels(), QDateTime(QDate(2015, 4, 1), QTime(8, 5, 9)));
    for (const report::ReportPage& page : print.layout(device)) {
        std::vector<const report::ReportItem*> texts;
        for (const report::ReportItem& item : page.items) {
            if (item.kind == report::ReportItem::Kind::Text && !item.text.isEmpty())
                texts.push_back(&item);
        }
        for (const report::ReportItem* item : texts) {
            const double needed = QFontMetricsF(item->font, &device).horizontalAdvance(item->text);
            QVERIFY2(needed <= item->rect.width() + 1, qPrintable(QStringLiteral("wider than its place: ") + item->text));
        }
        for (size_t i = 0; i < texts.size(); ++i) {
            for (size_t j = i + 1; j < texts.size(); ++j) {
                const QRectF shared = texts[i]->rect.intersected(texts[j]->rect);
                QVERIFY2(shared.width() < 1 || shared.height() < 1,
                         qPrintable(texts[i]->text + QStringLiteral(" / ") + texts[j]->text));
            }
        }
    }
}

void VerificationPrintTest::pdfTextKeepsEveryLabelWhole()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed: the PDF's text cannot be read back");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("verificacao.pdf"));
    report::VerificationPrint(kHeader, longLabels(), QDateTime(QDate(2015, 4, 1), QTime(8, 5, 9))).writePdf(pdf);
    QProcess reader;
    reader.start(pdftotext, {pdf, QStringLiteral("-")});
    QVERIFY(reader.waitForFinished(30000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    // Each label whole and followed by a blank: a message drawn over it would mix their letters.
    for (const QString& label : {QStringLiteral("ADVERTENCIA linha 1 campo 3"), QStringLiteral("ADVERTENCIA linha 12345 campo 13"),
                                 QStringLiteral("ERRO linha 99999 campo 99")}) {
        const QRegularExpression whole(QRegularExpression::escape(label) + QStringLiteral("\\s"));
        QVERIFY2(text.contains(whole), qPrintable(label + QStringLiteral("\n---\n") + text));
    }
    QVERIFY2(text.contains(QStringLiteral("empenho 00004 de 2015, unidade 020601: consta de EMPENHO.REM")), qPrintable(text));
}

QTEST_MAIN(VerificationPrintTest)
#include "VerificationPrintTest.moc"
