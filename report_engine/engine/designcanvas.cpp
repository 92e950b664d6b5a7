/*
 * Design view of a TemplateDocument, drawn in millimetre scene units. Bands are stacked top to
 * bottom, each as a caption strip and a body holding a DesignItem per object. Mouse, keyboard and
 * drop edits never touch the document directly. They push undo commands, whose changes emit
 * TemplateDocument::changed, which calls rebuild to redraw the whole scene. One id, m_selected,
 * marks either a band or an object. m_bandRects and m_items map ids to scene geometry and items,
 * and are refilled on every rebuild.
 */
#include "report_engine/engine/designcanvas.h"

#include "report_engine/engine/addbandcommand.h"
#include "report_engine/engine/addobjectcommand.h"
#include "report_engine/engine/deleteobjectcommand.h"
#include "report_engine/engine/designitem.h"
#include "report_engine/engine/geometrycommand.h"
#include "report_engine/engine/propertycommand.h"
#include "report_engine/engine/reporttemplate.h"

#include <QDragEnterEvent>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUndoStack>

namespace frh {

namespace {

// Each band takes Caption + height + Gap of vertical space.
constexpr double Caption = 4.5; // mm of band name above each band
constexpr double Gap = 2;
// The view is scaled by this, so one scene unit is one millimetre on screen at about 3.8 pixels.
constexpr double PixelsPerMm = 3.8;

// Unknown kinds are shown by their own name.
const QHash<QString, QString>& bandCaptions()
{
    static const QHash<QString, QString> captions = {
        {QStringLiteral("title"), QStringLiteral("Título del reporte")},
        {QStringLiteral("pageheader"), QStringLiteral("Encabezado de página")},
        {QStringLiteral("pagefooter"), QStringLiteral("Pie de página")},
        {QStringLiteral("header"), QStringLiteral("Encabezado de datos")},
        {QStringLiteral("data"), QStringLiteral("Datos")},
        {QStringLiteral("footer"), QStringLiteral("Pie de datos")},
        {QStringLiteral("groupheader"), QStringLiteral("Encabezado de grupo")},
        {QStringLiteral("groupfooter"), QStringLiteral("Pie de grupo")},
        {QStringLiteral("summary"), QStringLiteral("Resumen")},
    };
    return captions;
}

// Example: ("right", "") gives AlignRight | AlignVCenter. Unknown words fall back to left and
// vertical centre.
Qt::Alignment alignmentOf(const QString& align, const QString& valign)
{
    Qt::Alignment result = Qt::AlignLeft;
    if (align == QLatin1String("center"))
        result = Qt::AlignHCenter;
    else if (align == QLatin1String("right"))
        result = Qt::AlignRight;
    if (valign == QLatin1String("top"))
        return result | Qt::AlignTop;
    if (valign == QLatin1String("bottom"))
        return result | Qt::AlignBottom;
    return result | Qt::AlignVCenter;
}

// Flags as the template reader takes them.
bool isOn(const QString& value)
{
    // Compared in lower case, so "SI" and "True" count as on.
    static const QStringList yes = {QStringLiteral("1"), QStringLiteral("yes"),
                                    QStringLiteral("si"), QStringLiteral("true")};
    return yes.contains(value.toLower());
}

} // namespace

DesignCanvas::DesignCanvas(TemplateDocument& document, QUndoStack& stack, QWidget* parent)
    : QGraphicsView(parent), m_document(document), m_stack(stack), m_scene(new QGraphicsScene(this))
{
    setObjectName(QStringLiteral("designCanvas"));
    setScene(m_scene);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundBrush(QColor(120, 124, 130));
    setRenderHint(QPainter::Antialiasing);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scale(PixelsPerMm, PixelsPerMm);
    // Every document change, including undo and redo, redraws the whole scene.
    connect(&m_document, &TemplateDocument::changed, this, &DesignCanvas::rebuild);
    rebuild();
}

void DesignCanvas::rebuild()
{
    // Drawn from the template as written; page and font come from what the reader makes of it,
    // errors or not.
    std::vector<TemplateError> errors;
    const auto layout = parseTemplate(m_document.text(), errors);
    // Example: a page 216 wide with margins of 10 gives bodies 196 wide. Bodies are never narrower
    // than 20.
    const double width = std::max(20.0, layout->pageSizeMm().width() - layout->margins.left() -
                                            layout->margins.right());
    // Clearing deletes every item, so the band outline pointer and both maps must be reset with
    // it.
    m_scene->clear();
    m_bandEdge = nullptr;
    m_items.clear();
    m_bandRects.clear();
    const QFont captionFont(QStringLiteral("DejaVu Sans"), 1);
    double y = 0;
    // Example: bands 8 and 20 high give a strip 0–4.5 and body 4.5–12.5, then a strip from 14.5
    // and body 19–39. y ends at 41.
    for (TemplateDocument::Id band : m_document.bands()) {
        const QString kind = m_document.bandKind(band);
        QString caption = bandCaptions().value(kind, kind);
        if (const QString dataSet = m_document.property(band, QStringLiteral("dataset"));
            !dataSet.isEmpty())
            caption += QStringLiteral(": ") + dataSet;
        // The strip colour depends on the selection, so a change of selected band needs a rebuild.
        auto* strip =
            m_scene->addRect(QRectF(0, y, width, Caption), Qt::NoPen,
                             band == m_selected ? QColor(0, 90, 220) : QColor(70, 90, 120));
        auto* label = new QGraphicsSimpleTextItem(caption, strip);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(30);
        label->setFont(font);
        label->setBrush(Qt::white);
        // A 30-pixel font scaled by 0.1 gives text about 3 mm tall without asking for a tiny font
        // size.
        label->setScale(0.1);
        label->setPos(1, y + 0.8);
        y += Caption;
        // A band of zero height is still drawn 1 mm tall so it can be clicked.
        const double height = std::max(1.0, m_document.bandHeight(band));
        const QRectF body(0, y, width, height);
        m_bandRects.insert(band, body);
        m_scene->addRect(body, QPen(QColor(180, 185, 195), 0), Qt::white);
        // The grid, a line every 5 mm.
        const QPen gridPen(QColor(232, 236, 242), 0);
        for (double x = 5; x < width; x += 5)
            m_scene->addLine(QLineF(x, y, x, y + height), gridPen);
        for (double gy = 5; gy < height; gy += 5)
            m_scene->addLine(QLineF(0, y + gy, width, y + gy), gridPen);
        for (TemplateDocument::Id object : m_document.objects(band)) {
            DesignItem::Look look;
            look.keyword = m_document.keyword(object);
            const auto prop = [&](const char* key) {
                return m_document.property(object, QString::fromLatin1(key));
            };
            if (look.keyword == QLatin1String("text"))
                look.caption = prop("value");
            else if (look.keyword == QLatin1String("image"))
                look.caption = QStringLiteral("Imagen ") + prop("source");
            else if (look.keyword == QLatin1String("barcode"))
                look.caption = QStringLiteral("Código %1 %2").arg(prop("type"), prop("value"));
            else
                look.caption = look.keyword + u' ' + prop("value");
            // A colour is taken only when it parses. Fill may stay invalid.
            if (const QColor color = QColor::fromString(prop("color")); color.isValid())
                look.color = color;
            look.fill = QColor::fromString(prop("fill"));
            if (!prop("width").isEmpty())
                look.penWidth = prop("width").toDouble();
            look.frame = prop("frame").toDouble();
            // Size and font fall back to the template-wide defaults the reader produced.
            look.fontSize = prop("size").isEmpty() ? layout->fontSize : prop("size").toDouble();
            look.fontFamily = prop("font").isEmpty() ? layout->fontFamily : prop("font");
            look.bold = isOn(prop("bold"));
            look.italic = isOn(prop("italic"));
            look.wrap = isOn(prop("wrap"));
            look.align = alignmentOf(prop("align"), prop("valign"));
            auto* item = new DesignItem(object, look, m_document.geometry(object));
            // Items sit at the body's top-left, so their rects are in band-local millimetres, like
            // the document's geometry.
            item->setPos(body.topLeft());
            item->setSelectedLook(object == m_selected);
            m_scene->addItem(item);
            m_items.insert(object, item);
        }
        y += height + Gap;
    }
    // Leaves a 4 mm margin around all bands.
    m_scene->setSceneRect(QRectF(-4, -4, width + 8, y + 8));
    // If the selected band or object no longer exists, for example after an undo, the selection is
    // cleared.
    if (m_selected && !m_document.contains(m_selected))
        select(0);
}

void DesignCanvas::select(TemplateDocument::Id id)
{
    if (id == m_selected)
        return;
    if (DesignItem* old = m_items.value(m_selected))
        old->setSelectedLook(false);
    // Object selection only swaps two items' looks. Selecting a band, or leaving one, needs a
    // rebuild to recolour its strip.
    const bool bandChange = m_bandRects.contains(id) || m_bandRects.contains(m_selected);
    m_selected = id;
    if (DesignItem* item = m_items.value(id))
        item->setSelectedLook(true);
    if (bandChange)
        rebuild();
    emit selectionChanged(id);
}

QPointF DesignCanvas::bandOrigin(TemplateDocument::Id band) const
{
    return m_bandRects.value(band).topLeft();
}

QRectF DesignCanvas::objectSceneRect(TemplateDocument::Id object) const
{
    const DesignItem* item = m_items.value(object);
    return item ? item->rect().translated(item->pos()) : QRectF();
}

TemplateDocument::Id DesignCanvas::bandAt(const QPointF& scenePoint) const
{
    // A band's hit area includes its caption strip above the body. Points in the gaps between
    // bands give 0.
    for (auto it = m_bandRects.begin(); it != m_bandRects.end(); ++it)
        if (it.value().adjusted(0, -Caption, 0, 0).contains(scenePoint))
            return it.key();
    return 0;
}

TemplateDocument::Id DesignCanvas::bandEdgeAt(const QPointF& scenePoint) const
{
    // A millimetre either side of the bottom edge, below any object's grip.
    for (auto it = m_bandRects.begin(); it != m_bandRects.end(); ++it) {
        const QRectF& body = it.value();
        // Within 0.8 mm above or below the body's bottom edge and within its width.
        if (scenePoint.x() >= body.left() && scenePoint.x() <= body.right() &&
            std::abs(scenePoint.y() - body.bottom()) <= 0.8)
            return it.key();
    }
    return 0;
}

DesignItem* DesignCanvas::objectAt(const QPointF& scenePoint) const
{
    // items() lists topmost first, so the first DesignItem wins over grid lines, band rects and
    // labels.
    for (QGraphicsItem* item : m_scene->items(scenePoint))
        if (auto* object = dynamic_cast<DesignItem*>(item))
            return object;
    return nullptr;
}

// Band for new objects and bands: the selected band, then the selected object's band, then the
// first data band, then the first band, or 0 if there are none.
TemplateDocument::Id DesignCanvas::currentBand() const
{
    if (m_bandRects.contains(m_selected))
        return m_selected;
    if (const TemplateDocument::Id band = m_document.bandOf(m_selected))
        return band;
    const std::vector<TemplateDocument::Id> bands = m_document.bands();
    for (TemplateDocument::Id band : bands)
        if (m_document.bandKind(band) == QLatin1String("data"))
            return band;
    return bands.empty() ? 0 : bands.front();
}

void DesignCanvas::addObject(const QString& keyword, const QString& value)
{
    const TemplateDocument::Id band = currentBand();
    if (!band)
        return;
    // New objects are at most 5 high and at least 1, whatever the band's height.
    const double height = std::clamp(m_document.bandHeight(band), 1.0, 5.0);
    using Props = std::vector<std::pair<QString, QString>>;
    const QString h = TemplateDocument::measure(height);
    Props props;
    QString caption;
    if (keyword == QLatin1String("line")) {
        props = {{QStringLiteral("x1"), QStringLiteral("0")},
                 {QStringLiteral("y1"), QStringLiteral("0")},
                 {QStringLiteral("x2"), QStringLiteral("40")},
                 {QStringLiteral("y2"), QStringLiteral("0")},
                 {QStringLiteral("width"), QStringLiteral("0.3")}};
        caption = QStringLiteral("Agregar línea");
    } else {
        props = {{QStringLiteral("x"), QStringLiteral("0")},
                 {QStringLiteral("y"), QStringLiteral("0")},
                 {QStringLiteral("w"), QStringLiteral("40")},
                 {QStringLiteral("h"), h}};
        if (keyword == QLatin1String("text")) {
            props.push_back(
                {QStringLiteral("value"), value.isEmpty() ? QStringLiteral("Texto") : value});
            caption =
                value.isEmpty() ? QStringLiteral("Agregar texto") : QStringLiteral("Agregar campo");
        } else if (keyword == QLatin1String("image")) {
            // Images and barcodes are made at least 5 high.
            props.back().second = TemplateDocument::measure(std::max(height, 5.0));
            props.push_back({QStringLiteral("source"),
                             value.isEmpty() ? QStringLiteral("[Logotipo.Empresa]") : value});
            caption = QStringLiteral("Agregar imagen");
        } else if (keyword == QLatin1String("barcode")) {
            // Data any symbology can hold, for the user to replace with a field.
            props.back().second = TemplateDocument::measure(std::max(height, 5.0));
            props.push_back({QStringLiteral("type"), QStringLiteral("code128")});
            props.push_back(
                {QStringLiteral("value"), value.isEmpty() ? QStringLiteral("12345678") : value});
            caption = QStringLiteral("Agregar código de barras");
        } else {
            // Any keyword other than line, text, image or barcode gets a 0.3 outline and the
            // rectangle caption.
            props.push_back({QStringLiteral("width"), QStringLiteral("0.3")});
            caption = QStringLiteral("Agregar rectángulo");
        }
    }
    auto* command = new AddObjectCommand(m_document, band,
                                         TemplateDocument::objectLine(keyword, props), caption);
    // Pushing runs redo at once, so object() already holds the new id when it is selected.
    m_stack.push(command);
    select(command->object());
}

QString DesignCanvas::bandCaption(const QString& kind)
{
    return bandCaptions().value(kind, kind);
}

void DesignCanvas::addBand(const QString& kind, const QString& dataSet, const QString& condition)
{
    auto* command = new AddBandCommand(m_document, currentBand(),
                                       AddBandCommand::bandLine(kind, dataSet, condition));
    m_stack.push(command);
    select(command->band());
}

void DesignCanvas::deleteSelected()
{
    // Only objects are in m_items, so a selected band is never deleted here.
    if (m_items.contains(m_selected))
        m_stack.push(new DeleteObjectCommand(m_document, m_selected));
}

void DesignCanvas::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    // Left clicks are handled in order: the selected object's resize grip, then a band edge, then
    // an object, then a band or empty space.
    if (event->button() != Qt::LeftButton)
        return QGraphicsView::mousePressEvent(event);
    const QPointF point = mapToScene(event->position().toPoint());
    m_drag = Drag::None;
    DesignItem* current = m_items.value(m_selected);
    const TemplateDocument::Id edge = bandEdgeAt(point);
    if (current && current->resizeGrip().contains(point)) {
        m_drag = Drag::Resize;
    } else if (edge) {
        // Selecting first matters: it may rebuild and clear the scene, which would delete an
        // outline added earlier.
        select(edge);
        m_drag = Drag::BandHeight;
        m_dragBand = edge;
        m_dragStart = point;
        const QRectF body = m_bandRects.value(edge);
        m_dragFrom = m_dragTo = body;
        // The dashed outline, above the objects, shows the new height while dragging. The document
        // is untouched until release.
        m_bandEdge = m_scene->addRect(body, QPen(QColor(0, 90, 220), 0, Qt::DashLine));
        m_bandEdge->setZValue(10);
        event->accept();
        return;
    } else if (DesignItem* item = objectAt(point)) {
        select(item->id());
        m_drag = Drag::Move;
    } else {
        select(bandAt(point));
    }
    // The item is fetched again after select, because a rebuild in select replaces every
    // DesignItem.
    if (DesignItem* item = m_items.value(m_selected); item && m_drag != Drag::None) {
        m_dragStart = point;
        m_dragFrom = m_dragTo = item->rect();
    }
    event->accept();
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (m_drag == Drag::BandHeight && m_bandEdge) {
        const double delta = mapToScene(event->position().toPoint()).y() - m_dragStart.y();
        m_dragTo = m_dragFrom;
        // The new height is snapped by m_grid and kept at least 1 mm.
        m_dragTo.setHeight(std::max(m_grid.snap(m_dragFrom.height() + delta), 1.0));
        m_bandEdge->setRect(m_dragTo);
        event->accept();
        return;
    }
    DesignItem* item = m_items.value(m_selected);
    if (m_drag == Drag::None || !item) {
        // The cursor tells where a band's height can be dragged.
        const bool onEdge = bandEdgeAt(mapToScene(event->position().toPoint())) != 0;
        viewport()->setCursor(onEdge ? Qt::SizeVerCursor : Qt::ArrowCursor);
        return QGraphicsView::mouseMoveEvent(event);
    }
    // Moves and resizes only reshape the item live. The document changes once, on release.
    const QPointF delta = mapToScene(event->position().toPoint()) - m_dragStart;
    m_dragTo = m_drag == Drag::Move ? m_grid.moved(m_dragFrom, delta)
                                    : m_grid.resized(m_dragFrom, delta, item->isLine());
    item->setRect(m_dragTo);
    event->accept();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    const Drag drag = m_drag;
    m_drag = Drag::None;
    if (drag == Drag::None)
        return QGraphicsView::mouseReleaseEvent(event);
    if (drag == Drag::BandHeight) {
        // One PropertyCommand per drag, so one undo restores the whole drag. Its change rebuilds
        // the scene, which also removes the outline.
        if (m_dragTo.height() != m_dragFrom.height())
            m_stack.push(new PropertyCommand(m_document, m_dragBand, QStringLiteral("height"),
                                             TemplateDocument::measure(m_dragTo.height())));
        else
            rebuild(); // drops the outline
        event->accept();
        return;
    }
    // A drag that ends where it began pushes nothing.
    if (m_dragTo != m_dragFrom)
        m_stack.push(new GeometryCommand(m_document, m_selected, m_dragTo));
    event->accept();
}

void DesignCanvas::keyPressEvent(QKeyEvent* event)
{
    DesignItem* item = m_items.value(m_selected);
    if (item && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)) {
        deleteSelected();
        return;
    }
    QPointF step;
    // Arrows step by the grid step, or 0.1 mm when the grid has none. Shift resizes instead of
    // moving.
    const double unit = m_grid.step() > 0 ? m_grid.step() : 0.1;
    switch (event->key()) {
    case Qt::Key_Left:
        step = {-unit, 0};
        break;
    case Qt::Key_Right:
        step = {unit, 0};
        break;
    case Qt::Key_Up:
        step = {0, -unit};
        break;
    case Qt::Key_Down:
        step = {0, unit};
        break;
    default:
        return QGraphicsView::keyPressEvent(event);
    }
    if (!item)
        return;
    const QRectF from = item->rect();
    const QRectF to = event->modifiers() & Qt::ShiftModifier
                          ? m_grid.resized(from, step, item->isLine())
                          : m_grid.moved(from, step);
    if (to != from)
        m_stack.push(new GeometryCommand(m_document, m_selected, to, true));
    event->accept();
}

void DesignCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    // Only field codes dragged with fieldMimeType are accepted.
    if (event->mimeData()->hasFormat(fieldMimeType()))
        event->acceptProposedAction();
}

void DesignCanvas::dragMoveEvent(QDragMoveEvent* event)
{
    // A drop is offered only over a band's body or caption.
    const bool onBand = bandAt(mapToScene(event->position().toPoint())) != 0;
    if (event->mimeData()->hasFormat(fieldMimeType()) && onBand)
        event->acceptProposedAction();
    else
        event->ignore();
}

void DesignCanvas::dropEvent(QDropEvent* event)
{
    const QPointF point = mapToScene(event->position().toPoint());
    const TemplateDocument::Id band = bandAt(point);
    if (!band || !event->mimeData()->hasFormat(fieldMimeType()))
        return event->ignore();
    const QString code = QString::fromUtf8(event->mimeData()->data(fieldMimeType()));
    const QPointF local = point - bandOrigin(band);
    // The drop point is made band-local, kept at or above 0, and snapped. A drop on the caption
    // strip lands at y 0.
    const QPointF at(m_grid.snap(std::max(0.0, local.x())), m_grid.snap(std::max(0.0, local.y())));
    auto* command = AddObjectCommand::field(m_document, band, at, code);
    m_stack.push(command);
    select(command->object());
    event->acceptProposedAction();
}

} // namespace frh
