#pragma once
// Small helpers for the settings tests: files as bytes, environment and current folder restored
// when a test ends.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <optional>

namespace korva::test {

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// nullopt when the file cannot be read.
inline std::optional<QByteArray> readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// The start of a folder written as Windows writes it (back slashes, a drive or a server) that a
// test may create: on Windows `root` itself in its native form; elsewhere, where back slashes
// are no separators, `elsewhere` (C: or \\estacao), which starts a relative name that
// lands in the current folder.
inline QString windowsRoot(const QString& root, const QString& elsewhere)
{
    return QDir::separator() == u'\\' ? QDir::toNativeSeparators(root) : elsewhere;
}

// Sets (or, with nullopt, removes) an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<QString>& value)
        : name_(name), previous_(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        if (value)
            qputenv(name, value->toLocal8Bit());
        else
            qunsetenv(name);
    }
    ~ScopedEnv()
    {
        if (previous_)
            qputenv(name_, *previous_);
        else
            qunsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<QByteArray> previous_;
};

// Makes `folder` the current folder for the life of the object: relative paths that the
// code builds with backslashes on this system land there.
class ScopedCurrentDir {
public:
    explicit ScopedCurrentDir(const QString& folder) : previous_(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~ScopedCurrentDir() { QDir::setCurrent(previous_); }
    ScopedCurrentDir(const ScopedCurrentDir&) = delete;
    ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

private:
    QString previous_;
};

}  // namespace korva::test
