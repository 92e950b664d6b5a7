/*
 * Undo restores the target's whole template line as it was captured at construction, before redo
 * first runs, while redo writes just the one property through the document.
 */
#include "report_engine/engine/propertycommand.h"

namespace frh {

PropertyCommand::PropertyCommand(TemplateDocument& document, TemplateDocument::Id id,
                                 const QString& key, const QString& value)
    : m_document(document), m_id(id), m_key(key), m_value(value), m_before(document.lineText(id))
{
    setText(QStringLiteral("Cambiar %1").arg(key));
}

void PropertyCommand::redo()
{
    m_document.setProperty(m_id, m_key, m_value);
}

void PropertyCommand::undo()
{
    m_document.replaceLine(m_id, m_before);
}

} // namespace frh
