#pragma once

#include <QList>
#include <QWidget>

class QTabWidget;
class QToolButton;

namespace quor {

// The page tabs of a folder on as many rows as its width needs, so that every caption shows
// whole and every page is reached without scrolling. It stands in for the folder's own
// single-row tab bar, which it hides: the folder keeps its pages, current page and enabled
// pages, and the tabs follow them. Its owner places it right above the folder.
class FolderTabRows : public QWidget
{
    Q_OBJECT

public:
    explicit FolderTabRows(QTabWidget* folder, QWidget* parent = nullptr);

    // Reads the captions and which pages are enabled again.
    void sync();

    QToolButton* tabButton(int index) const { return m_buttons.value(index); }
    // The rows the tabs take at a width, each a list of page indexes in tab order.
    QList<QList<int>> rowsFor(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();
    void showCurrent();
    int rowHeight() const;

    QTabWidget* m_folder;
    QList<QToolButton*> m_buttons;
};

} // namespace quor
