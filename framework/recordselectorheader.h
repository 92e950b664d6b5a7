#pragma once

#include <QHeaderView>

class QTableView;

namespace quor {

// The record-selector column of an array browse: a narrow row header that marks the current
// row with a small arrow instead of showing row numbers.
class RecordSelectorHeader : public QHeaderView
{
    Q_OBJECT

public:
    explicit RecordSelectorHeader(QTableView* view);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTableView* m_view;
};

} // namespace quor
