// The printed validation log: header texts on every page, the three groups following the
// log's order, pages that keep a file's bar with its first problem, and the PDF file.

#include "ui/report/LogReport.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

using namespace korva;

namespace {

engine::LogMessage message(const QString& arquivo, int registro, const QString& descricao, int minute = 30,
                           const QString& status = QStringLiteral("ERRO"))
{
    return {status, QStringLiteral("ATOS JURÍDICOS"), arquivo, registro, descricao,
            QStringLiteral("MÓDULO COMPRAS - CADASTRO DE ") + descricao, QDate(2015, 3, 31), QTime(10, minute, 0)};
}

report::LogReportHeader header()
{
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkCyan);
    return {QStringLiteral("PREFEITURA DE TESTE"), QStringLiteral("RUA A, 1"), QStringLiteral("11.222.333/0001-44"), logo};
}

std::vector<report::ReportPage> layOut(const std::vector<engine::LogMessage>& messages)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter device(&buffer);
    device.setPageLayout(report::LogReport::pageLayout());
    device.setResolution(300);
    const report::LogReport logReport(header(), messages, QDateTime(QDate(2015, 4, 1), QTime(8, 5, 9)));
    return logReport.layout(device);
}

int countOf(const QStringList& texts, const QString& text) { return int(texts.count(text)); }

}  // namespace

class LogReportTest : public QObject {
    Q_OBJECT
private slots:
    void pageHeaderAndFooter();
    void groupsBreakWhereTheOrderChanges();
    void longLogsKeepFileBarsWithTheirProblems();
    void longTextsWrapWithinThePage();
    void writesPdfFiles();
};

void LogReportTest::pageHeaderAndFooter()
{
    const auto pages = layOut({message("CONTRATO.REM", 3, "OBJETIVO VAZIO", 12)});
    QCOMPARE(pages.size(), std::size_t(1));
    const QStringList texts = pages[0].texts();
    for (const QString& expected :
         {QStringLiteral("PREFEITURA DE TESTE"), QStringLiteral("RUA A, 1"), QStringLiteral("CNPJ: 11.222.333/0001-44"),
          QStringLiteral("Página: 1 de 1"), QStringLiteral("ARQUIVO DE LOG DA GERAÇÃO DOS ARQUIVOS"),
          QStringLiteral("DATA/HORA DA GERAÇÃO: 31/03/2015 10:12:00"), QStringLiteral("Data: 01/04/2015"),
          QStringLiteral("Hora: 08:05:09"), QStringLiteral("Arquivo: CONTRATO.REM"), QStringLiteral("Registro:"),
          QStringLiteral("3"), QStringLiteral("Problema:"), QStringLiteral("OBJETIVO VAZIO"), QStringLiteral("Solução:")})
        QVERIFY2(texts.contains(expected), qPrintable(expected));
    const bool hasLogo = std::any_of(pages[0].items.begin(), pages[0].items.end(),
                                     [](const report::ReportItem& item) { return item.kind == report::ReportItem::Kind::Image; });
    QVERIFY(hasLogo);
    // The description is printed in red.
    for (const report::ReportItem& item : pages[0].items) {
        if (item.text == QLatin1String("OBJETIVO VAZIO"))
            QCOMPARE(item.colour, QColor(Qt::red));
    }
}

void LogReportTest::groupsBreakWhereTheOrderChanges()
{
    // The grid sorted by description: the same file comes back after another one.
    const auto pages = layOut({message("A.REM", 5, "DATA VAZIA"), message("B.REM", 1, "DATA VAZIA"),
                               message("A.REM", 9, "UNIDADE VAZIA"),
                               // Same file, line and description under another status: no new band.
                               message("A.REM", 9, "UNIDADE VAZIA", 30, QStringLiteral("ADVERTENCIA"))});
    const QStringList texts = pages[0].texts();
    QCOMPARE(countOf(texts, "Arquivo: A.REM"), 2);
    QCOMPARE(countOf(texts, "Arquivo: B.REM"), 1);
    QCOMPARE(countOf(texts, "Registro:"), 3);
    QCOMPARE(countOf(texts, "Problema:"), 3);
    QVERIFY(texts.indexOf("Arquivo: B.REM") < texts.lastIndexOf("Arquivo: A.REM"));
}

void LogReportTest::longLogsKeepFileBarsWithTheirProblems()
{
    std::vector<engine::LogMessage> messages;
    for (int i = 0; i < 120; ++i)
        messages.push_back(message(QStringLiteral("ARQ%1.REM").arg(i / 3), i + 1, QStringLiteral("PROBLEMA %1").arg(i), i % 60));
    const auto pages = layOut(messages);
    QVERIFY(pages.size() > 2);
    int bars = 0;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const QStringList texts = pages[p].texts();
        QVERIFY(texts.contains(QStringLiteral("Página: %1 de %2").arg(p + 1).arg(pages.size())));
        // A file's bar is followed on its own page by the line and the problem.
        for (int i = 0; i < texts.size(); ++i) {
            if (!texts[i].startsWith(QLatin1String("Arquivo: ")))
                continue;
            ++bars;
            QVERIFY2(texts.indexOf(QStringLiteral("Problema:"), i) > i, qPrintable(texts[i]));
        }
        // The page's date and time are those of its first message.
        const int firstLine = texts.indexOf(QStringLiteral("Registro:"));
        QVERIFY(firstLine > 0);
        const int registro = texts[firstLine + 1].toInt();
        const QTime hora(10, (registro - 1) % 60, 0);
        QVERIFY2(texts.contains(QStringLiteral("DATA/HORA DA GERAÇÃO: 31/03/2015 ") + hora.toString("hh:mm:ss")),
                 qPrintable(texts.join('|')));
    }
    QCOMPARE(bars, 40);
}

void LogReportTest::longTextsWrapWithinThePage()
{
    QString longText;
    for (int i = 0; i < 120; ++i)
        longText += QStringLiteral("PALAVRA%1 ").arg(i);
    const auto pages = layOut({message("A.REM", 1, longText.trimmed())});
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter device(&buffer);
    device.setPageLayout(report::LogReport::pageLayout());
    device.setResolution(300);
    QStringList pieces;
    for (const report::ReportItem& item : pages[0].items) {
        QVERIFY(item.rect.right() <= device.width() + 1);
        if (item.kind == report::ReportItem::Kind::Text && item.colour == QColor(Qt::red))
            pieces << item.text;
    }
    QVERIFY(pieces.size() > 2);
    QCOMPARE(pieces.join(' '), longText.trimmed());
}

void LogReportTest::writesPdfFiles()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("log.pdf");
    std::vector<engine::LogMessage> messages;
    for (int i = 0; i < 60; ++i)
        messages.push_back(message(QStringLiteral("ARQ%1.REM").arg(i), i + 1, QStringLiteral("PROBLEMA %1").arg(i)));
    const report::LogReport logReport(header(), messages, QDateTime::currentDateTime());
    const int pages = logReport.writePdf(path);
    QVERIFY(pages > 1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF-"));
    int pageObjects = 0;
    for (auto it = QRegularExpression("/Type /Page(?!s)").globalMatch(QString::fromLatin1(pdf)); it.hasNext(); it.next())
        ++pageObjects;
    QCOMPARE(pageObjects, pages);

    const QString unwritable = folder.filePath("no/such/folder/log.pdf");
    try {
        logReport.writePdf(unwritable);
        QFAIL("a PDF in a missing folder was reported as written");
    } catch (const report::ReportError& error) {
        QVERIFY(error.message().contains(unwritable));
    }
}

QTEST_MAIN(LogReportTest)
#include "LogReportTest.moc"
