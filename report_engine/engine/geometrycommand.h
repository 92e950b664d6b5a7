#pragma once

#include "report_engine/engine/templatedocument.h"

#include <QRectF>
#include <QUndoCommand>

namespace frh {

// Moves or resizes one object. Nudges with the arrow keys on the same object merge into one
// step, so undo does not walk back millimetre by millimetre.
class GeometryCommand : public QUndoCommand
{
public:
    GeometryCommand(TemplateDocument& document, TemplateDocument::Id object, const QRectF& to,
                    bool nudge = false);

    void redo() override;
    void undo() override;
    int id() const override { return m_nudge ? 1 : -1; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    TemplateDocument& m_document;
    TemplateDocument::Id m_object;
    QRectF m_from;
    QRectF m_to;
    QString m_before; // the line as written, so undo restores it exactly
    bool m_nudge;
};

} // namespace frh
