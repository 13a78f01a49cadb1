#pragma once
// Reads back what the program printed to a PDF, to check the words on its pages.

#include <QByteArray>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtEndian>

namespace korva::test {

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


}  // namespace korva::test
