/*
 * Shows the selected band or object as a two-column table of property names and values, and turns
 * each edit of a value into an undoable PropertyCommand. The table is rebuilt from the document
 * whenever the document changes. m_filling keeps that rebuild from being taken as a user edit.
 */
#include "report_engine/engine/propertyinspector.h"

#include "report_engine/engine/propertycommand.h"

#include <QHeaderView>
#include <QUndoStack>

namespace frh {

PropertyInspector::PropertyInspector(TemplateDocument& document, QUndoStack& stack, QWidget* parent)
    : QTableWidget(0, 2, parent), m_document(document), m_stack(stack)
{
    setObjectName(QStringLiteral("propertyInspector"));
    setHorizontalHeaderLabels({QStringLiteral("Propiedad"), QStringLiteral("Valor")});
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    connect(&m_document, &TemplateDocument::changed, this, &PropertyInspector::fill);
    connect(this, &QTableWidget::itemChanged, this, &PropertyInspector::edited);
}

QStringList PropertyInspector::knownKeys(const QString& keyword, bool endPoints)
{
    const auto split = [](const char* keys) { return QString::fromLatin1(keys).split(u' '); };
    if (keyword == QLatin1String("band"))
        return split("height dataset master link condition stripe repeat newpage visible");
    if (keyword == QLatin1String("text"))
        return split("value x y w h size bold italic underline font color fill frame align "
                     "valign wrap grow shrink visible");
    // Lines written with end points (x1, y1, x2, y2) list those instead of a box.
    if (keyword == QLatin1String("line"))
        return endPoints ? split("x1 y1 x2 y2 width color") : split("x y w h width color");
    if (keyword == QLatin1String("box"))
        return split("x y w h width color fill");
    if (keyword == QLatin1String("image"))
        return split("source x y w h");
    if (keyword == QLatin1String("barcode"))
        return split("type value x y w h text color");
    // Unknown keywords get only the position and size.
    return split("x y w h");
}

void PropertyInspector::setTarget(TemplateDocument::Id id)
{
    m_target = id;
    fill();
}

void PropertyInspector::fill()
{
    m_filling = true;
    setRowCount(0);
    // No target (0), or a target no longer in the document, leaves the table empty.
    if (m_target && m_document.contains(m_target)) {
        const QString keyword = m_document.keyword(m_target);
        QStringList keys =
            knownKeys(keyword, m_document.hasProperty(m_target, QStringLiteral("x1")) ||
                                   m_document.hasProperty(m_target, QStringLiteral("x2")));
        // Properties the template has beyond the known ones stay editable too.
        for (const auto& property : m_document.properties(m_target))
            if (!keys.contains(property.key))
                keys.append(property.key);
        setRowCount(int(keys.size()));
        for (int row = 0; row < keys.size(); ++row) {
            auto* name = new QTableWidgetItem(keys.at(row));
            // Names are enabled but not editable, so only the value column can change.
            name->setFlags(Qt::ItemIsEnabled);
            setItem(row, 0, name);
            setItem(row, 1, new QTableWidgetItem(m_document.property(m_target, keys.at(row))));
        }
    }
    m_filling = false;
}

void PropertyInspector::edited(QTableWidgetItem* item)
{
    if (m_filling || item->column() != 1 || !m_target)
        return;
    const QString key = this->item(item->row(), 0)->text();
    // Surrounding spaces are dropped, and an unchanged value makes no undo step; an empty value
    // still goes through, because the command removes the property in that case.
    const QString value = item->text().trimmed();
    if (value == m_document.property(m_target, key))
        return;
    // The command refills the table through the document's change signal, which must not
    // happen while the table is still delivering this edit.
    const TemplateDocument::Id target = m_target;
    QMetaObject::invokeMethod(
        this,
        [this, target, key, value] {
            // The object may have been deleted before the queued call runs, and then nothing is
            // pushed.
            if (m_document.contains(target))
                m_stack.push(new PropertyCommand(m_document, target, key, value));
        },
        Qt::QueuedConnection);
}

} // namespace frh
