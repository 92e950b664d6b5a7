#pragma once

#include <QTreeWidget>

namespace frh {

// The data sets with their fields, the variables and the page values; an item's bracketed
// code (Qt::UserRole) is dragged onto the design page or inserted into the text.
class FieldTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit FieldTree(QWidget* parent = nullptr);

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
};

} // namespace frh
