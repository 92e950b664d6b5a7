/*
 * Undoable move or resize of one template object: redo writes the new rectangle, undo puts back
 * the object's saved line text, and back-to-back arrow-key nudges of one object fold into one
 * step.
 */
#include "report_engine/engine/geometrycommand.h"

#include <QCoreApplication>

namespace frh {

GeometryCommand::GeometryCommand(TemplateDocument& document, TemplateDocument::Id object,
                                 const QRectF& to, bool nudge)
    : m_document(document), m_object(object), m_from(document.geometry(object)), m_to(to),
      m_before(document.lineText(object)), m_nudge(nudge)
{
    // The label is chosen once, so a move whose later merged nudges change nothing else stays
    // "Mover".
    setText(m_from.size() == m_to.size() ? QStringLiteral("Mover")
                                         : QStringLiteral("Cambiar tamaño"));
}

void GeometryCommand::redo()
{
    m_document.setGeometry(m_object, m_to);
}

void GeometryCommand::undo()
{
    m_document.replaceLine(m_object, m_before);
}

bool GeometryCommand::mergeWith(const QUndoCommand* other)
{
    const auto* next = static_cast<const GeometryCommand*>(other);
    // QUndoStack only tries a merge when both ids are 1, so both commands are nudges; merging
    // keeps this command's saved line and takes only the newest target.
    if (!next->m_nudge || next->m_object != m_object)
        return false;
    m_to = next->m_to;
    return true;
}

} // namespace frh
