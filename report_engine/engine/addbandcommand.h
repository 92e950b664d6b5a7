#pragma once

#include "report_engine/engine/templatedocument.h"

#include <QUndoCommand>

namespace frh {

// Adds a band after another (title, header, data, group header, summary ...).
class AddBandCommand : public QUndoCommand
{
public:
    AddBandCommand(TemplateDocument& document, TemplateDocument::Id after, const QString& lineText);

    // The line of a new band of kind: data-set bands name their data set, a group header its
    // condition.
    static QString bandLine(const QString& kind, const QString& dataSet, const QString& condition);

    void redo() override;
    void undo() override;
    TemplateDocument::Id band() const { return m_band; }

private:
    TemplateDocument& m_document;
    TemplateDocument::Id m_after;
    QString m_line;
    TemplateDocument::Id m_band = 0;
};

} // namespace frh
