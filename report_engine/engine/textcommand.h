#pragma once

#include "report_engine/engine/templatedocument.h"

#include <QUndoCommand>

namespace frh {

// Replaces the whole text: an edit made in the text view.
class TextCommand : public QUndoCommand
{
public:
    TextCommand(TemplateDocument& document, const QString& text);

    void redo() override;
    void undo() override;

private:
    TemplateDocument& m_document;
    QString m_before;
    QString m_after;
    std::vector<TemplateDocument::Id> m_beforeIds;
    std::vector<TemplateDocument::Id> m_afterIds; // known once redone
};

} // namespace frh
