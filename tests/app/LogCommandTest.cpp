// korva log --pdf: the printed validation log of the last run written without a window.

#include "KorvaCommand.h"
#include "TempInstallation.h"

#include "engine/ValidationLog.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

using namespace korva;

namespace {

const char* const kData = R"SQL(
INSERT INTO CADCLI (CLNT1, MEXER, ENDERE, CGC) VALUES ('PREFEITURA DE TESTE', '2015', 'RUA A', '11.222.333/0001-44');
INSERT INTO VERSAO (NROSCRIPT) VALUES (7245);
INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'Prefeitura de Teste');
COMMIT;
)SQL";

using Result = test::CommandOutcome;

// The pages and the texts of a PDF as the report writes it: content streams are deflated, and
// each text is a run of glyph numbers that the font's ToUnicode table maps back to characters.
class PrintedPdf {
public:
    explicit PrintedPdf(const QByteArray& bytes) : bytes_(bytes)
    {
        static const QRegularExpression object(QStringLiteral("(\\d+) 0 obj(.*?)endobj"),
                                               QRegularExpression::DotMatchesEverythingOption);
        const QString latin1 = QString::fromLatin1(bytes);
        for (auto it = object.globalMatch(latin1); it.hasNext();) {
            const auto match = it.next();
            objects_.insert(match.captured(1).toInt(), bytes.mid(match.capturedStart(2), match.capturedLength(2)));
        }
        static const QRegularExpression fontResource(QStringLiteral("/(F\\d+) (\\d+) 0 R"));
        for (auto it = fontResource.globalMatch(latin1); it.hasNext();) {
            const auto match = it.next();
            fontObjects_.insert(match.captured(1), match.captured(2).toInt());
        }
        static const QRegularExpression contents(QStringLiteral("/Contents (\\d+) 0 R"));
        for (const QByteArray& body : std::as_const(objects_)) {
            if (const auto match = contents.match(QString::fromLatin1(body)); match.hasMatch()) {
                ++pages_;
                readTexts(streamOf(match.captured(1).toInt()));
            }
        }
    }

    int pages() const { return pages_; }
    const QStringList& texts() const { return texts_; }

private:
    QByteArray streamOf(int number) const
    {
        const QByteArray body = objects_.value(number);
        qsizetype start = body.indexOf("stream") + 6;
        while (start < body.size() && (body[start] == '\r' || body[start] == '\n'))
            ++start;
        const QByteArray data = body.mid(start, body.lastIndexOf("endstream") - start);
        if (!body.left(start).contains("/FlateDecode"))
            return data;
        // qUncompress wants a size in front, big-endian; it grows the buffer when that is short.
        QByteArray framed(4, '\0');
        qToBigEndian<quint32>(quint32(data.size() * 4), framed.data());
        return qUncompress(framed + data);
    }

    // Glyph number -> character, from the ToUnicode table of font object `number`.
    QMap<int, QChar> glyphsOf(int number) const
    {
        static const QRegularExpression toUnicode(QStringLiteral("/ToUnicode (\\d+) 0 R"));
        static const QRegularExpression range(QStringLiteral("<([0-9A-F]+)> <[0-9A-F]+> \\[([^\\]]*)\\]"));
        static const QRegularExpression code(QStringLiteral("<([0-9A-F]+)>"));
        QMap<int, QChar> glyphs;
        const auto table = toUnicode.match(QString::fromLatin1(objects_.value(number)));
        if (!table.hasMatch())
            return glyphs;
        const QString cmap = QString::fromLatin1(streamOf(table.captured(1).toInt()));
        for (auto it = range.globalMatch(cmap); it.hasNext();) {
            const auto match = it.next();
            int glyph = match.captured(1).toInt(nullptr, 16);
            for (auto c = code.globalMatch(match.captured(2)); c.hasNext();)
                glyphs.insert(glyph++, QChar(c.next().captured(1).toUShort(nullptr, 16)));
        }
        return glyphs;
    }

    void readTexts(const QByteArray& content)
    {
        static const QRegularExpression operation(QStringLiteral("/(F\\d+) [\\d.]+ Tf|<([0-9A-Fa-f]+)> Tj|\\bET\\b"));
        QMap<int, QChar> glyphs;
        QString text;
        for (auto it = operation.globalMatch(QString::fromLatin1(content)); it.hasNext();) {
            const auto match = it.next();
            if (match.hasCaptured(1)) {
                glyphs = glyphsOf(fontObjects_.value(match.captured(1)));
            } else if (match.hasCaptured(2)) {
                const QString hex = match.captured(2);
                for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
                    text += glyphs.value(hex.mid(i, 4).toInt(nullptr, 16), u'?');
            } else {
                // The space glyph's table entry reads as a tab.
                texts_ << text.replace(u'\t', u' ');
                text.clear();
            }
        }
    }

    QByteArray bytes_;
    QMap<int, QByteArray> objects_;
    QMap<QString, int> fontObjects_;
    int pages_ = 0;
    QStringList texts_;
};

}  // namespace

class LogCommandTest : public ::testing::Test {
protected:
    LogCommandTest() : installation_({test::SqlScript::accountingSchema(), test::SqlScript::text(kData)})
    {
        // Without a runtime folder (root in CI has none) Qt warns on stderr, where only the
        // program's own words are expected.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir_.path()));
    }

    Result korva(const QStringList& args) { return test::runKorva(args, installation_.programDir()); }

    QString logPath() const { return installation_.programDir() + "LOG_ERROS.XML"; }
    QString pdfPath() const { return installation_.programDir() + "log.pdf"; }

    void saveLog(int messages) const
    {
        engine::ValidationLog log([] { return QDateTime(QDate(2015, 3, 31), QTime(10, 30)); });
        for (int i = 0; i < messages; ++i)
            log.Log("ATOS JURÍDICOS", i % 2 ? "COTACAO.REM" : "LICITACAO.REM", QStringLiteral("PROBLEMA %1").arg(i),
                    "Corrija no módulo de compras", i + 1, false);
        log.save(logPath());
    }

    QTemporaryDir runtimeDir_;
    test::TempInstallation installation_;
};

TEST_F(LogCommandTest, WritesThePrintedLogOrSaysWhyNot)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QStringList args;
        int status;
        const char* stdoutText;  // "": nothing may be printed there
        const char* stderrText;  // likewise
        bool pdf;
    };
    const QString pdf = pdfPath();
    const Case cases[] = {
        {"no log file", [] {}, {"log", "--pdf", pdf}, 2, "", "Arquivo de Log não Econtrado!", false},
        {"log without messages", [this] { saveLog(0); }, {"log", "--pdf", pdf}, 1, "",
         "Não existe(m) erro(s) para a última geração de arquivos\ndo módulo Orçamento.", false},
        {"three messages", [this] { saveLog(3); }, {"log", "--pdf", pdf}, 0, "3 mensagem(ns) em 1 página(s)", "", true},
        {"no file named", [this] { saveLog(3); }, {"log"}, 2, "", "--pdf", false},
        {"damaged log",
         [this] {
             QFile file(logPath());
             file.open(QIODevice::WriteOnly);
             file.write("<DATAPACKET Version=\"2.0\"><METADATA>");
         },
         {"log", "--pdf", pdf}, 2, "", "LOG_ERROS.XML", false},
        {"folder of the PDF missing", [this] { saveLog(2); },
         {"log", "--pdf", installation_.programDir() + "nao-existe/log.pdf"}, 2, "", "nao-existe/log.pdf", false},
    };
    const auto expectText = [](const QString& printed, const char* expected) {
        if (*expected)
            EXPECT_TRUE(printed.contains(QString::fromUtf8(expected))) << printed.toStdString();
        else
            EXPECT_TRUE(printed.isEmpty()) << printed.toStdString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(logPath());
        QFile::remove(pdf);
        c.arrange();
        const Result r = korva(c.args);
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        expectText(r.out, c.stdoutText);
        expectText(r.err, c.stderrText);
        QFile file(pdf);
        EXPECT_EQ(file.exists(), c.pdf);
        if (c.pdf) {
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            EXPECT_TRUE(bytes.startsWith("%PDF-"));
            const PrintedPdf printed(bytes);
            EXPECT_EQ(printed.pages(), 1);
            const QStringList& texts = printed.texts();
            for (const char* line : {"PREFEITURA DE TESTE", "Arquivo: COTACAO.REM", "PROBLEMA 1",
                                     "Corrija no módulo de compras"})
                EXPECT_TRUE(texts.contains(QString::fromUtf8(line))) << line << " in " << texts.join(" | ").toStdString();
        }
    }
}
