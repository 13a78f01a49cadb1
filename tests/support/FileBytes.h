#pragma once
// A file's bytes as the tests compare them: empty when the file is missing or cannot be read.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace korva::test {

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace korva::test
