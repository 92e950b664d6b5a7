#pragma once

#include "report_engine/engine/templatedocument.h"

#include <QUndoCommand>

namespace frh {

// Deletes one object; undo puts its line back where it was, as it was written.
class DeleteObjectCommand : public QUndoCommand
{
public:
    DeleteObjectCommand(TemplateDocument& document, TemplateDocument::Id object);

    void redo() override;
    void undo() override;

private:
    TemplateDocument& m_document;
    TemplateDocument::Id m_object;
    TemplateDocument::Id m_band;
    int m_position = -1;
    QString m_line;
};

} // namespace frh
