#pragma once

#include "report_engine/engine/templatedocument.h"

#include <QUndoCommand>

namespace frh {

// Sets (or, with an empty value, removes) one property of a band or an object.
class PropertyCommand : public QUndoCommand
{
public:
    PropertyCommand(TemplateDocument& document, TemplateDocument::Id id, const QString& key,
                    const QString& value);

    void redo() override;
    void undo() override;

private:
    TemplateDocument& m_document;
    TemplateDocument::Id m_id;
    QString m_key;
    QString m_value;
    QString m_before;
};

} // namespace frh
