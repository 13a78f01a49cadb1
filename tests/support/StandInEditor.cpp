#include "StandInEditor.h"

#include <QDir>
#include <QFile>
#include <QOperatingSystemVersion>

namespace korva::test {

QString writeStandInEditor(const QString& pathStem, const QString& record)
{
    const bool windows = QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows;
    const QString path = windows ? pathStem + QStringLiteral(".cmd") : pathStem;
    // The batch file's echo ends the line with CR LF; readers of the record trim it.
    const QString body = windows
        ? QStringLiteral("@echo off\r\n>\"%1\" echo %~1\r\n").arg(QDir::toNativeSeparators(record))
        : QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n").arg(record);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(body.toUtf8()) < 0)
        return {};
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}

}  // namespace korva::test
