/*
 * A drag-only tree whose items carry a bracketed code under Qt::UserRole. Dragging an item packs
 * that code as both the design canvas field type and plain text.
 */
#include "report_engine/engine/fieldtree.h"

#include "report_engine/engine/designcanvas.h"

#include <QMimeData>

namespace frh {

FieldTree::FieldTree(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("fieldTree"));
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
}

QStringList FieldTree::mimeTypes() const
{
    return {DesignCanvas::fieldMimeType(), QStringLiteral("text/plain")};
}

QMimeData* FieldTree::mimeData(const QList<QTreeWidgetItem*>& items) const
{
    if (items.isEmpty())
        return nullptr;
    // Only the first selected item is dragged. An item without a code yields no data and cannot be
    // dragged.
    const QString code = items.front()->data(0, Qt::UserRole).toString();
    if (code.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setData(DesignCanvas::fieldMimeType(), code.toUtf8());
    data->setText(code);
    return data;
}

} // namespace frh
