#pragma once
// Windows private-profile INI files: case-blind sections and keys, no escape processing,
// values taken literally (backslashes included), Windows-1252 bytes on disk.
// Every call reads (or rewrites) the file afresh, as the platform's calls do.

#include <QString>

namespace korva {

class ProfileIni {
public:
    explicit ProfileIni(QString path);

    QString path() const;

    // The value, trimmed of surrounding blanks; `fallback` when the file, section or key is missing.
    QString readString(const QString& section, const QString& key, const QString& fallback = {}) const;
    // Whole number; `fallback` when missing or not a number.
    int readInteger(const QString& section, const QString& key, int fallback) const;
    // "1"/"0" as the suite writes them; any non-zero integer reads as true.
    bool readBool(const QString& section, const QString& key, bool fallback) const;

    // Writes the key, creating file and section as needed and keeping every other line as it is.
    // Returns false when the file cannot be written.
    bool writeString(const QString& section, const QString& key, const QString& value) const;
    bool writeInteger(const QString& section, const QString& key, int value) const;
    bool writeBool(const QString& section, const QString& key, bool value) const;

private:
    QString path_;
};

}  // namespace korva
