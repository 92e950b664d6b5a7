/*
 * Undo-stack command that inserts one band line into a TemplateDocument after a given band, and
 * removes it again on undo. bandLine builds that line from a band kind, a data set and a
 * condition. The command remembers the id the document hands back, so that later redos reuse it.
 */
#include "report_engine/engine/addbandcommand.h"

namespace frh {

AddBandCommand::AddBandCommand(TemplateDocument& document, TemplateDocument::Id after,
                               const QString& lineText)
    : m_document(document), m_after(after), m_line(lineText)
{
    setText(QStringLiteral("Agregar banda"));
}

QString AddBandCommand::bandLine(const QString& kind, const QString& dataSet,
                                 const QString& condition)
{
    // Example: bandLine("groupheader", "Nómina", "x\"y") gives band groupheader dataset="Nómina"
    // condition="x""y" height=8. A double quote inside a value is written twice so it stays within
    // its quotes.
    QString line = QStringLiteral("band ") + kind;
    const bool withData = kind == QLatin1String("header") || kind == QLatin1String("data") ||
                          kind == QLatin1String("footer") || kind == QLatin1String("groupheader") ||
                          kind == QLatin1String("groupfooter");
    if (withData) {
        line += QStringLiteral(" dataset=\"%1\"")
                    .arg(QString(dataSet).replace(QStringLiteral("\""), QStringLiteral("\"\"")));
    }
    if (kind == QLatin1String("groupheader"))
        line += QStringLiteral(" condition=\"%1\"")
                    .arg(QString(condition).replace(QStringLiteral("\""), QStringLiteral("\"\"")));
    // Every new band starts 8 high, whatever its kind.
    return line + QStringLiteral(" height=8");
}

void AddBandCommand::redo()
{
    // On the first redo m_band is 0. Later redos pass back the id received then, so band() and
    // anything that refers to it stay valid across undo and redo.
    m_band = m_document.insertBand(m_after, m_line, m_band);
}

void AddBandCommand::undo()
{
    m_document.removeBand(m_band);
}

} // namespace frh
