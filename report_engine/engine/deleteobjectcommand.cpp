/*
 * Undo-stack command that removes one object and, on undo, puts its saved line back in the same
 * band, position and id.
 */
#include "report_engine/engine/deleteobjectcommand.h"

namespace frh {

DeleteObjectCommand::DeleteObjectCommand(TemplateDocument& document, TemplateDocument::Id object)
    : m_document(document), m_object(object), m_band(document.bandOf(object))
{
    setText(QStringLiteral("Eliminar objeto"));
}

void DeleteObjectCommand::redo()
{
    // Saves the object's position and exact line text for undo.
    m_document.removeObject(m_object, &m_position, &m_line);
}

void DeleteObjectCommand::undo()
{
    m_document.insertObject(m_band, m_line, m_position, m_object);
}

} // namespace frh
