#pragma once
// Windows-1252, the code page of the suite's INI files and of the REM files.
// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D, unassigned in the code page, map to the C1 controls
// of the same value, as the platform's own conversion does, so every byte survives a round trip.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace korva {

QString decodeWindows1252(QByteArrayView bytes);

// Characters the code page cannot hold become '?' (one per character, surrogate pairs included).
QByteArray encodeWindows1252(QStringView text);
void appendWindows1252(QByteArray& out, QStringView text);

}  // namespace korva
