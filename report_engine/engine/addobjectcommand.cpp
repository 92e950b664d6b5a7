/*
 * Undo-stack command that adds one object line to a band and removes it on undo. The field factory
 * builds a text object showing a data code where the user dropped it. Like the band command, it
 * keeps the returned id for later redos.
 */
#include "report_engine/engine/addobjectcommand.h"

#include <QPointF>
#include <algorithm>

namespace frh {

AddObjectCommand::AddObjectCommand(TemplateDocument& document, TemplateDocument::Id band,
                                   const QString& lineText, const QString& caption)
    : m_document(document), m_band(band), m_line(lineText)
{
    setText(caption);
}

AddObjectCommand* AddObjectCommand::field(TemplateDocument& document, TemplateDocument::Id band,
                                          const QPointF& at, const QString& code)
{
    // As tall as a line of the band allows, never taller than the band.
    const double height = std::clamp(document.bandHeight(band) - at.y(), 1.0, 5.0);
    const QString line = TemplateDocument::objectLine(
        QStringLiteral("text"), {{QStringLiteral("x"), TemplateDocument::measure(at.x())},
                                 {QStringLiteral("y"), TemplateDocument::measure(at.y())},
                                 {QStringLiteral("w"), QStringLiteral("40")},
                                 {QStringLiteral("h"), TemplateDocument::measure(height)},
                                 {QStringLiteral("value"), code}});
    // The caller owns the command until it is pushed on an undo stack.
    return new AddObjectCommand(document, band, line, QStringLiteral("Agregar campo"));
}

void AddObjectCommand::redo()
{
    // Passes -1 as the position, unlike DeleteObjectCommand::undo, which passes the position it
    // recorded. The id returned on the first redo is reused later.
    m_object = m_document.insertObject(m_band, m_line, -1, m_object);
}

void AddObjectCommand::undo()
{
    m_document.removeObject(m_object);
}

} // namespace frh
