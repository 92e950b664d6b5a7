#pragma once

#include <QHash>
#include <QString>

namespace frh {

// Texts of the engine's windows, read from the language file ("spanish.xml"). Every text has
// a built-in Spanish default, so a missing entry never leaves a window blank.
class LangRes
{
public:
    static LangRes& instance();

    // Reads <text id="...">...</text> entries; false when the file cannot be found or read.
    bool load(const QString& file);
    void clear() { m_texts.clear(); }
    QString text(const char* id, const char* fallback) const;

    // Where a language or template file named relative is looked for: the working
    // folder, its FReports, the program's folder and its FReports.
    static QString locate(const QString& file);

private:
    QHash<QString, QString> m_texts;
};

inline QString lang(const char* id, const char* fallback)
{
    return LangRes::instance().text(id, fallback);
}

} // namespace frh
