/*
 * Replaces a QTabWidget's single tab bar with checkable tool buttons, one per page the folder has
 * at construction, laid out on as many rows as the width needs. The folder stays the owner of the
 * state: clicking a button sets its current index, and its currentChanged signal re-checks the
 * buttons through showCurrent. rowsFor decides which tabs share a row; arrange places them, and
 * heightForWidth reports rows times the tallest button. Call sync after captions or enabled pages
 * change.
 */
#include "framework/foldertabrows.h"

#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace quor {

FolderTabRows::FolderTabRows(QTabWidget* folder, QWidget* parent)
    : QWidget(parent), m_folder(folder)
{
    // The object name follows the folder's, so a folder named "fldMain" gets "fldMainTabs".
    setObjectName(folder->objectName() + QStringLiteral("Tabs"));
    folder->tabBar()->hide();
    for (int i = 0; i < folder->count(); ++i) {
        auto* button = new QToolButton(this);
        // Buttons are named "tab1", "tab2" and so on: one-based, unlike the page indexes.
        button->setObjectName(QStringLiteral("tab%1").arg(i + 1));
        button->setCheckable(true);
        button->setAutoRaise(true); // hot tracking: the tab under the mouse lights up
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setFocusPolicy(Qt::TabFocus);
        connect(button, &QToolButton::clicked, this, [this, i] {
            m_folder->setCurrentIndex(i);
            showCurrent(); // a disabled or unchanged page keeps its tab pressed as it was
        });
        m_buttons.append(button);
    }
    // Keeps the pressed button in step when the page is changed from code rather than by a click.
    connect(folder, &QTabWidget::currentChanged, this, [this] { showCurrent(); });
    sync();
}

void FolderTabRows::sync()
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setText(m_folder->tabText(i));
        m_buttons[i]->setEnabled(m_folder->isTabEnabled(i));
    }
    showCurrent();
    arrange();
    updateGeometry();
}

void FolderTabRows::showCurrent()
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(i == m_folder->currentIndex());
}

int FolderTabRows::rowHeight() const
{
    int height = 0;
    for (const QToolButton* button : m_buttons)
        height = std::max(height, button->sizeHint().height());
    return height;
}

QList<QList<int>> FolderTabRows::rowsFor(int width) const
{
    auto pack = [this](int capacity) {
        QList<QList<int>> rows;
        int used = 0;
        for (int i = 0; i < m_buttons.size(); ++i) {
            const int needed = m_buttons[i]->sizeHint().width();
            // A new row starts when none exists yet or the tab would overflow the capacity, but
            // never on an empty row, so a tab wider than the capacity gets a row to itself.
            if (rows.isEmpty() || (used + needed > capacity && !rows.last().isEmpty())) {
                rows.append(QList<int>());
                used = 0;
            }
            rows.last().append(i);
            used += needed;
        }
        return rows;
    };
    const QList<QList<int>> fewest = pack(width);
    if (fewest.size() <= 1)
        return fewest;
    // As few rows as the width allows, filled about evenly rather than one full row and a
    // last one with a single tab.
    int total = 0;
    for (const QToolButton* button : m_buttons)
        total += button->sizeHint().width();
    // Widens a trial capacity from the even share in 4-pixel steps until the row count is no more
    // than greedy packing gave. Four 50-pixel tabs at width 170 pack greedily as [0,1,2],[3]; the
    // total is 200, so the first trial is 100, which packs [0,1],[2,3] and is returned.
    for (int capacity = total / int(fewest.size()); capacity < width; capacity += 4) {
        const QList<QList<int>> rows = pack(capacity);
        if (rows.size() <= fewest.size())
            return rows;
    }
    return fewest;
}

int FolderTabRows::heightForWidth(int width) const
{
    // No pages gives zero rows and so zero height.
    return int(rowsFor(width).size()) * rowHeight();
}

QSize FolderTabRows::sizeHint() const
{
    // Before it has a parent, a width of 600 is assumed; after that, its own width, but never
    // below 1.
    const int width = parentWidget() ? std::max(1, this->width()) : 600;
    return {width, heightForWidth(width)};
}

void FolderTabRows::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void FolderTabRows::arrange()
{
    const int height = rowHeight();
    const QList<QList<int>> rows = rowsFor(width());
    int y = 0;
    for (const QList<int>& row : rows) {
        // Each row spreads over the whole width, as the rows of a folder do.
        int needed = 0;
        for (int i : row)
            needed += m_buttons[i]->sizeHint().width();
        // Leftover pixels are shared out, and the remainder goes one each to the first buttons: a
        // 310-pixel width and a row of three buttons needing 300 gives extras of 4, 3 and 3.
        const int extra = std::max(0, width() - needed);
        int x = 0;
        for (int k = 0; k < row.size(); ++k) {
            QToolButton* button = m_buttons[row[k]];
            const int share = extra / int(row.size()) + (k < extra % row.size() ? 1 : 0);
            const int w = button->sizeHint().width() + share;
            button->setGeometry(x, y, w, height);
            x += w;
        }
        // Every row has the same height, the tallest button's, so the total matches
        // heightForWidth.
        y += height;
    }
}

} // namespace quor
