#pragma once
// Text as it crosses the connection: the database speaks Windows-1252 (lc_ctype WIN1252).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace korva::db {

// Appends Windows-1252 bytes to `out` as characters, without a temporary string.
void appendWindows1252Text(QString& out, QByteArrayView bytes);

// Appends bytes one character per byte (binary data shown as Latin-1).
void appendLatin1Text(QString& out, QByteArrayView bytes);

// SQL text and parameter values as the connection expects them.
QByteArray toConnectionText(QStringView text);

// Error texts: valid UTF-8 (file names on this system) as such, anything else as Windows-1252.
QString decodeMessageText(QByteArrayView bytes);

}  // namespace korva::db
