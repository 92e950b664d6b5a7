#pragma once

#include "report_engine/engine/templatedocument.h"

#include <QUndoCommand>

namespace frh {

// Adds one object line to a band: a text, field, line, box, image or barcode.
class AddObjectCommand : public QUndoCommand
{
public:
    AddObjectCommand(TemplateDocument& document, TemplateDocument::Id band, const QString& lineText,
                     const QString& caption = QStringLiteral("Agregar objeto"));

    // A text showing code ("[Datos 1.Dato002]") dropped at (x, y) mm in band.
    static AddObjectCommand* field(TemplateDocument& document, TemplateDocument::Id band,
                                   const QPointF& at, const QString& code);

    void redo() override;
    void undo() override;
    // The object's id once redone (stable across undo and redo).
    TemplateDocument::Id object() const { return m_object; }

private:
    TemplateDocument& m_document;
    TemplateDocument::Id m_band;
    QString m_line;
    TemplateDocument::Id m_object = 0;
};

} // namespace frh
