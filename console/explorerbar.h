#pragma once

#include <QWidget>

class QToolButton;
class QVBoxLayout;

namespace quor {

// The console's left bar: titled groups stacked from the top, each holding one panel; a
// click on a group's title folds the panel away or opens it again.
class ExplorerBar : public QWidget
{
    Q_OBJECT
public:
    explicit ExplorerBar(QWidget* parent = nullptr);

    // Appends a group with its panel (the panel keeps its own size).
    QToolButton* addGroup(const QString& title, QWidget* panel);

    int groupCount() const;
    QString groupTitle(int index) const;
    QToolButton* groupHeader(int index) const;
    QWidget* groupPanel(int index) const;
    bool isGroupExpanded(int index) const;
    void setGroupExpanded(int index, bool expanded);

private:
    struct Group
    {
        QToolButton* header = nullptr;
        QWidget* panel = nullptr;
    };
    QList<Group> m_groups;
    QVBoxLayout* m_layout;
};

} // namespace quor
