#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace quor {

// A Windows-style private profile (INI) file read and written on every call, never cached:
// sections and keys match without regard to case, and a write rewrites only the line it
// changes, keeping the rest of the file (comments, order, unknown keys) as it was.
class ProfileFile
{
public:
    explicit ProfileFile(QString path);

    // The config.ini of the current working directory.
    static ProfileFile config();

    const QString& path() const { return m_path; }

    // The stored text, or std::nullopt when the section or key is missing.
    std::optional<QString> readRaw(const QString& section, const QString& key) const;

    // Typed reads: the default's type decides the conversion of the stored text.
    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue = {}) const;
    // Leading digits (with an optional sign); text without them reads as 0.
    double readNumber(const QString& section, const QString& key, double defaultValue = 0) const;
    // True when the upper-cased text is a non-empty part of ".T.".
    bool readLogical(const QString& section, const QString& key, bool defaultValue = false) const;

    // Writes return false when the file cannot be written, or when its encoding cannot hold
    // the text (a Windows-1252 file and a character outside that code page).
    bool writeString(const QString& section, const QString& key, const QString& value) const;
    bool writeLogical(const QString& section, const QString& key, bool value) const;
    bool writeNumber(const QString& section, const QString& key, double value) const;

    // Conversions shared with the readers, exposed for their tests.
    static double numberFromText(const QString& text);
    static bool logicalFromText(const QString& text);

private:
    QString m_path;
};

} // namespace quor
