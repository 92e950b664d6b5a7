/*
 * Loads the engine's window texts from an XML language file into a process-wide table and answers
 * them by id, with a built-in fallback. load swaps in the new table only after the whole file
 * parses, so a failed load keeps the previous texts.
 */
#include "report_engine/engine/langres.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace frh {

LangRes& LangRes::instance()
{
    static LangRes res;
    return res;
}

QString LangRes::locate(const QString& file)
{
    if (file.isEmpty())
        return {};
    const QFileInfo info(file);
    if (info.isAbsolute())
        return info.exists() ? info.absoluteFilePath() : QString();
    const QString appDir = QCoreApplication::applicationDirPath();
    // The first candidate that exists wins, so the working folder is searched before the program's
    // folder.
    const QStringList candidates = {QDir::current().filePath(file),
                                    QDir::current().filePath(QStringLiteral("FReports/") + file),
                                    QDir(appDir).filePath(file),
                                    QDir(appDir).filePath(QStringLiteral("FReports/") + file)};
    for (const QString& candidate : candidates)
        if (QFileInfo::exists(candidate))
            return candidate;
    return {};
}

bool LangRes::load(const QString& file)
{
    QFile input(locate(file));
    // locate answers an empty name when nothing is found, and that case is rejected before any
    // open is tried.
    if (input.fileName().isEmpty() || !input.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&input);
    QHash<QString, QString> texts;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("text")) {
            const QString id = xml.attributes().value(QLatin1String("id")).toString();
            // When an id appears twice, insert replaces the earlier entry, so the later one wins.
            texts.insert(id, xml.readElementText());
        }
    }
    if (xml.hasError())
        return false;
    m_texts = texts;
    return true;
}

QString LangRes::text(const char* id, const char* fallback) const
{
    const auto found = m_texts.find(QString::fromLatin1(id));
    // Ids are read as Latin-1 and fallbacks as UTF-8, so a fallback may hold accented Spanish.
    return found != m_texts.end() ? found.value() : QString::fromUtf8(fallback);
}

} // namespace frh
