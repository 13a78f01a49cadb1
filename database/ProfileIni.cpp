#include "database/ProfileIni.h"

#include "core/Windows1252.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <optional>
#include <utility>
#include <vector>

namespace korva {

namespace {

// Files edited by hand are sometimes saved as UTF-8 with a byte-order mark; without it
// the bytes are the code page's.
enum class TextEncoding { Windows1252, Utf8 };

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
// Notepad's "Unicode": UTF-16 little-endian with a byte-order mark, which the platform's profile
// functions read too. Such a file is worked on as UTF-8 and turned back when it is written.
constexpr char kUtf16LeBom[] = "\xFF\xFE";
constexpr char kLineEnd[] = "\r\n";

struct IniLine {
    qsizetype start = 0;       // first byte of the line
    qsizetype contentEnd = 0;  // end of its text, before CR LF or LF
    qsizetype end = 0;         // after its line end
    QString text;
};

struct IniText {
    QByteArray bytes;
    TextEncoding encoding = TextEncoding::Windows1252;
    bool utf16OnDisk = false;
    std::vector<IniLine> lines;

    QString decode(QByteArrayView raw) const
    {
        return encoding == TextEncoding::Utf8 ? QString::fromUtf8(raw) : decodeWindows1252(raw);
    }
    QByteArray encode(QStringView text) const
    {
        return encoding == TextEncoding::Utf8 ? text.toUtf8() : encodeWindows1252(text);
    }
};

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f';
}

QStringView trimBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// Section and key names compare case-blind on ASCII letters only, as the suite's files expect.
bool sameName(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        const auto upper = [](char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; };
        if (upper(x) != upper(y))
            return false;
    }
    return true;
}

bool enclosedInQuotes(QStringView text)
{
    return text.size() >= 2 && text.front() == u'"' && text.back() == u'"';
}

enum class LineKind { Other, Section, Key };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    QStringView name;          // section or key name, trimmed
    qsizetype valueStart = 0;  // where the value begins in the line's text (Key only)
};

ParsedLine parseLine(QStringView text)
{
    qsizetype first = 0;
    while (first < text.size() && isBlank(text[first]))
        ++first;
    if (first == text.size() || text[first] == u';')
        return {};
    if (text[first] == u'[') {
        const qsizetype close = text.lastIndexOf(u']');
        if (close <= first)
            return {};
        return {LineKind::Section, trimBlanks(text.sliced(first + 1, close - first - 1)), 0};
    }
    const qsizetype equals = text.indexOf(u'=', first);
    if (equals < 0)
        return {};
    const QStringView key = trimBlanks(text.sliced(first, equals - first));
    if (key.isEmpty())
        return {};
    qsizetype valueStart = equals + 1;
    while (valueStart < text.size() && isBlank(text[valueStart]))
        ++valueStart;
    return {LineKind::Key, key, valueStart};
}

IniText splitLines(QByteArray bytes)
{
    IniText ini;
    ini.bytes = std::move(bytes);
    qsizetype pos = 0;
    if (ini.bytes.startsWith(kUtf8Bom)) {
        ini.encoding = TextEncoding::Utf8;
        pos = 3;
    }
    while (pos < ini.bytes.size()) {
        IniLine line;
        line.start = pos;
        const qsizetype newline = ini.bytes.indexOf('\n', pos);
        line.end = newline < 0 ? ini.bytes.size() : newline + 1;
        line.contentEnd = newline < 0 ? ini.bytes.size() : newline;
        if (newline >= 0 && line.contentEnd > line.start && ini.bytes[line.contentEnd - 1] == '\r')
            --line.contentEnd;
        line.text = ini.decode(QByteArrayView(ini.bytes).sliced(line.start, line.contentEnd - line.start));
        ini.lines.push_back(std::move(line));
        pos = ini.lines.back().end;
    }
    return ini;
}

// nullopt when the file exists but cannot be read; an absent file reads as empty.
std::optional<IniText> loadIni(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return splitLines({});
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (!bytes.startsWith(kUtf16LeBom))
        return splitLines(std::move(bytes));
    QStringDecoder utf16(QStringDecoder::Utf16LE);
    const QString text = utf16(QByteArrayView(bytes).sliced(2));
    IniText ini = splitLines(QByteArray(kUtf8Bom) + text.toUtf8());
    ini.utf16OnDisk = true;
    return ini;
}

// The bytes to store for `ini` rewritten as `bytes` (in the encoding it is worked on).
QByteArray onDisk(const IniText& ini, const QByteArray& bytes)
{
    if (!ini.utf16OnDisk)
        return bytes;
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return utf16(QString::fromUtf8(QByteArrayView(bytes).sliced(3)));
}

struct Lookup {
    std::optional<std::size_t> keyLine;        // first line holding the key in a matching section
    std::optional<std::size_t> lastOfSection;  // header or last key line of the first matching section
};

Lookup findKey(const IniText& ini, QStringView section, QStringView key)
{
    Lookup found;
    bool inSection = false;
    bool inFirstSection = false;
    for (std::size_t i = 0; i < ini.lines.size(); ++i) {
        const ParsedLine parsed = parseLine(ini.lines[i].text);
        if (parsed.kind == LineKind::Section) {
            inSection = sameName(parsed.name, section);
            inFirstSection = inSection && !found.lastOfSection;
            if (inFirstSection)
                found.lastOfSection = i;
            continue;
        }
        if (inFirstSection && parsed.kind == LineKind::Key)
            found.lastOfSection = i;
        if (inSection && parsed.kind == LineKind::Key && sameName(parsed.name, key)) {
            found.keyLine = i;
            return found;
        }
    }
    return found;
}

QString valueOf(const IniLine& line)
{
    const ParsedLine parsed = parseLine(line.text);
    QStringView value = trimBlanks(QStringView(line.text).sliced(parsed.valueStart));
    if (enclosedInQuotes(value))
        value = value.sliced(1, value.size() - 2);
    return value.toString();
}

bool hasLineBreak(QStringView text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

bool writableNames(QStringView section, QStringView key, QStringView value)
{
    const QStringView trimmedKey = trimBlanks(key);
    return !trimBlanks(section).isEmpty() && !hasLineBreak(section) && !trimmedKey.isEmpty()
        && !key.contains(u'=') && !hasLineBreak(key) && !trimmedKey.startsWith(u';')
        && !trimmedKey.startsWith(u'[') && !hasLineBreak(value);
}

// Quotes keep surrounding blanks, and a value that is itself quoted, through the next read.
QString storedForm(const QString& value)
{
    const bool needsQuotes = !value.isEmpty()
        && (isBlank(value.front()) || isBlank(value.back()) || enclosedInQuotes(value));
    return needsQuotes ? u'"' + value + u'"' : value;
}

QByteArray withKeyWritten(const IniText& ini, const Lookup& found, const QString& section,
                          const QString& key, const QString& stored)
{
    const QByteArray& bytes = ini.bytes;
    if (found.keyLine) {
        const IniLine& line = ini.lines[*found.keyLine];
        const qsizetype valueStart = parseLine(line.text).valueStart;
        return bytes.first(line.start) + ini.encode(QString(line.text.first(valueStart) + stored))
            + bytes.sliced(line.contentEnd);
    }
    const QByteArray keyLine = ini.encode(QString(key + u'=' + stored)) + kLineEnd;
    if (found.lastOfSection) {
        const IniLine& line = ini.lines[*found.lastOfSection];
        QByteArray out = bytes.first(line.end);
        if (line.end == line.contentEnd)
            out += kLineEnd;
        return out + keyLine + bytes.sliced(line.end);
    }
    QByteArray out = bytes;
    if (!ini.lines.empty()) {
        const IniLine& last = ini.lines.back();
        if (last.end == last.contentEnd)
            out += kLineEnd;
        if (!trimBlanks(last.text).isEmpty())
            out += kLineEnd;
    }
    return out + ini.encode(QString(u'[' + section + u']')) + kLineEnd + keyLine;
}

}  // namespace

ProfileIni::ProfileIni(QString path) : path_(std::move(path)) {}

QString ProfileIni::path() const { return path_; }

QString ProfileIni::readString(const QString& section, const QString& key, const QString& fallback) const
{
    const std::optional<IniText> ini = loadIni(path_);
    if (!ini)
        return fallback;
    const Lookup found = findKey(*ini, section, key);
    return found.keyLine ? valueOf(ini->lines[*found.keyLine]) : fallback;
}

int ProfileIni::readInteger(const QString& section, const QString& key, int fallback) const
{
    bool ok = false;
    const int value = readString(section, key).toInt(&ok, 10);
    return ok ? value : fallback;
}

bool ProfileIni::readBool(const QString& section, const QString& key, bool fallback) const
{
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

bool ProfileIni::writeString(const QString& section, const QString& key, const QString& value) const
{
    if (!writableNames(section, key, value))
        return false;
    const std::optional<IniText> ini = loadIni(path_);
    if (!ini)
        return false;  // rewriting a file we could not read would lose its content
    const QByteArray bytes =
        onDisk(*ini, withKeyWritten(*ini, findKey(*ini, section, key), section, key, storedForm(value)));
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool ProfileIni::writeInteger(const QString& section, const QString& key, int value) const
{
    return writeString(section, key, QString::number(value));
}

bool ProfileIni::writeBool(const QString& section, const QString& key, bool value) const
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace korva
