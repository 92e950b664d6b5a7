/*
 * Horizontal header that paints captions in a top band of captionHeight and places one QLineEdit
 * per model column in a band below. sizeHint stacks both bands, and paintSection clips each
 * caption to its own band. The editors are children of the viewport and are repositioned whenever
 * sections resize or move, geometries change or the header is resized. Editors exist only after
 * rebuildFilterEditors, and each reports its text through filterChanged(column, text).
 */
#include "framework/browsefilterheader.h"

#include <QLineEdit>
#include <QPainter>

namespace quor {

BrowseFilterHeader::BrowseFilterHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    // Word wrap lets long captions use the extra lines of a taller caption height.
    setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    connect(this, &QHeaderView::sectionResized, this, &BrowseFilterHeader::positionFilterEditors);
    connect(this, &QHeaderView::sectionMoved, this, &BrowseFilterHeader::positionFilterEditors);
    connect(this, &QHeaderView::geometriesChanged, this,
            &BrowseFilterHeader::positionFilterEditors);
}

void BrowseFilterHeader::setCaptionHeight(int height)
{
    // Negative heights clamp to 0, which selects the style's own height.
    m_captionHeight = qMax(0, height);
    updateGeometry();
    positionFilterEditors();
}

int BrowseFilterHeader::captionHeight() const
{
    // The base class's sizeHint is used because this class's override calls captionHeight and
    // would recurse.
    return m_captionHeight > 0 ? m_captionHeight : QHeaderView::sizeHint().height();
}

int BrowseFilterHeader::filterBarHeight() const
{
    if (!m_filterBarVisible)
        return 0;
    // The 8 pixels leave room for the edit's frame; a 16-pixel font gives a 24-pixel filter band.
    return fontMetrics().height() + 8;
}

void BrowseFilterHeader::setFilterBarVisible(bool visible)
{
    if (m_filterBarVisible == visible)
        return;
    m_filterBarVisible = visible;
    if (!visible) {
        for (QLineEdit* editor : std::as_const(m_editors))
            editor->clear(); // a hidden filter must not keep narrowing the rows
    }
    // updateGeometry lets the table's layout pick up the changed sizeHint height.
    updateGeometry();
    positionFilterEditors();
}

void BrowseFilterHeader::rebuildFilterEditors()
{
    // Old editors go away with their texts and the new ones start empty, which is why a rebuild
    // clears the filters shown.
    qDeleteAll(m_editors);
    m_editors.clear();
    const int columns = model() ? model()->columnCount() : 0;
    for (int column = 0; column < columns; ++column) {
        auto* editor = new QLineEdit(viewport());
        editor->setObjectName(QStringLiteral("filter%1").arg(column));
        editor->setClearButtonEnabled(false);
        editor->setFrame(true);
        editor->setPlaceholderText(QString());
        connect(editor, &QLineEdit::textChanged, this,
                [this, column](const QString& text) { emit filterChanged(column, text); });
        m_editors.append(editor);
    }
    positionFilterEditors();
}

void BrowseFilterHeader::positionFilterEditors()
{
    const int top = captionHeight();
    const int height = filterBarHeight();
    for (int column = 0; column < m_editors.size(); ++column) {
        QLineEdit* editor = m_editors.at(column);
        // Editors past the section count or for hidden sections are hidden, so a hidden column
        // shows no filter edit.
        const bool show = m_filterBarVisible && column < count() && !isSectionHidden(column);
        if (show) {
            // sectionViewportPosition follows horizontal scrolling and moved sections, keeping
            // each edit under its caption.
            editor->setGeometry(sectionViewportPosition(column), top, sectionSize(column), height);
        }
        editor->setVisible(show);
    }
}

QSize BrowseFilterHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    size.setHeight(captionHeight() + filterBarHeight());
    return size;
}

void BrowseFilterHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // Captions keep their own height; the filter bar owns the strip below them.
    QRect caption = rect;
    caption.setHeight(captionHeight());
    QHeaderView::paintSection(painter, caption, logicalIndex);
}

void BrowseFilterHeader::resizeEvent(QResizeEvent* event)
{
    QHeaderView::resizeEvent(event);
    positionFilterEditors();
}

} // namespace quor
