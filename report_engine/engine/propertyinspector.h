#pragma once

#include "report_engine/engine/templatedocument.h"

#include <QTableWidget>

class QUndoStack;

namespace frh {

// The properties of the selected band or object, one row each; an edited value is one undo
// step. The properties the object's kind knows are listed even when not written yet.
class PropertyInspector : public QTableWidget
{
    Q_OBJECT
public:
    PropertyInspector(TemplateDocument& document, QUndoStack& stack, QWidget* parent = nullptr);

    void setTarget(TemplateDocument::Id id);
    TemplateDocument::Id target() const { return m_target; }

    // The properties a kind of line offers, in the order shown.
    static QStringList knownKeys(const QString& keyword, bool endPoints);

private:
    void fill();
    void edited(QTableWidgetItem* item);

    TemplateDocument& m_document;
    QUndoStack& m_stack;
    TemplateDocument::Id m_target = 0;
    bool m_filling = false;
};

} // namespace frh
