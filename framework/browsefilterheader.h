#pragma once

#include <QHeaderView>
#include <QList>

class QLineEdit;

namespace quor {

// The column header of an array browse: captions of a chosen height and, when the filter bar
// is on, one line edit per column right under them, moving with the sections.
class BrowseFilterHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit BrowseFilterHeader(QWidget* parent = nullptr);

    // Height of the caption part; 0 keeps the style's own height.
    void setCaptionHeight(int height);
    int captionHeight() const;

    void setFilterBarVisible(bool visible);
    bool isFilterBarVisible() const { return m_filterBarVisible; }

    // The filter edit of a column (nullptr when out of range).
    QLineEdit* filterEdit(int column) const { return m_editors.value(column); }
    int filterCount() const { return int(m_editors.size()); }

    // Rebuilds the editors for the model's columns (texts are cleared).
    void rebuildFilterEditors();
    void positionFilterEditors();

    QSize sizeHint() const override;

signals:
    void filterChanged(int column, const QString& text);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int filterBarHeight() const;

    QList<QLineEdit*> m_editors;
    int m_captionHeight = 0;
    bool m_filterBarVisible = false;
};

} // namespace quor
