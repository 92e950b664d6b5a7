/*
 * Swaps the document's whole text for an undo step, giving each side back the line ids it had.
 */
#include "report_engine/engine/textcommand.h"

namespace frh {

TextCommand::TextCommand(TemplateDocument& document, const QString& text)
    : m_document(document), m_before(document.text()), m_after(text), m_beforeIds(document.ids())
{
    setText(QStringLiteral("Editar texto"));
}

void TextCommand::redo()
{
    m_document.setText(m_after, m_afterIds);
    // The first redo passes no ids and new ones get assigned, so they are kept here for any later
    // redo.
    m_afterIds = m_document.ids();
}

void TextCommand::undo()
{
    m_document.setText(m_before, m_beforeIds);
}

} // namespace frh
