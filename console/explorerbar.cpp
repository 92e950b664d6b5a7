/*
 * A vertical bar of collapsible groups, each made of a checkable bold header button above a
 * fixed-size panel and a spacer. addGroup inserts these three widgets just before the trailing
 * stretch, so groups stack in the order added and stay packed at the top. Toggling a header shows
 * or hides its panel and flips the arrow. The index accessors read the recorded header and panel
 * pairs through QList::value, which gives a default-constructed entry for an index out of range.
 */
#include "console/explorerbar.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace quor {

namespace {
constexpr int kHeaderHeight = 28;
constexpr int kGapAfterPanel = 9;
} // namespace

ExplorerBar::ExplorerBar(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    // Panels sit 11 pixels from the bar's edge, the first group 8 pixels from its top.
    m_layout->setContentsMargins(11, 8, 11, 0);
    m_layout->setSpacing(0);
    m_layout->addStretch(1);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xD6, 0xDF, 0xF7));
    setPalette(pal);
}

QToolButton* ExplorerBar::addGroup(const QString& title, QWidget* panel)
{
    auto* header = new QToolButton(this);
    header->setText(title);
    header->setCheckable(true);
    header->setChecked(true);
    header->setArrowType(Qt::DownArrow);
    header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header->setAutoRaise(true);
    header->setFixedHeight(kHeaderHeight);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont bold = header->font();
    bold.setBold(true);
    header->setFont(bold);

    panel->setParent(this);
    // Freezing the panel at its current size keeps the layout from resizing it, so the panel must
    // have its size before it is added.
    panel->setFixedSize(panel->size());
    auto* gap = new QWidget(this);
    gap->setFixedHeight(kGapAfterPanel);

    // count minus one is the stretch added in the constructor, so inserting there keeps the
    // stretch last.
    const int at = m_layout->count() - 1; // before the stretch
    m_layout->insertWidget(at, header);
    m_layout->insertWidget(at + 1, panel);
    m_layout->insertWidget(at + 2, gap);

    // The header was checked before this connection, so the lambda does not run for the initial
    // open state; the down arrow and the visible panel already match it.
    connect(header, &QToolButton::toggled, this, [header, panel](bool open) {
        panel->setVisible(open);
        header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });
    m_groups.append({header, panel});
    return header;
}

int ExplorerBar::groupCount() const
{
    return int(m_groups.size());
}

QString ExplorerBar::groupTitle(int index) const
{
    return m_groups.value(index).header ? m_groups.value(index).header->text() : QString();
}

QToolButton* ExplorerBar::groupHeader(int index) const
{
    return m_groups.value(index).header;
}

QWidget* ExplorerBar::groupPanel(int index) const
{
    return m_groups.value(index).panel;
}

bool ExplorerBar::isGroupExpanded(int index) const
{
    const auto* header = groupHeader(index);
    return header && header->isChecked();
}

void ExplorerBar::setGroupExpanded(int index, bool expanded)
{
    // Setting the state a header already has emits no toggled signal, so nothing changes.
    if (auto* header = groupHeader(index))
        header->setChecked(expanded);
}

} // namespace quor
