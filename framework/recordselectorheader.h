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

    // The selector's width is fixed and its sections show no text: no measuring of every row
    // each time the rows change.
    QSize sizeHint() const override { return {minimumWidth(), defaultSectionSize()}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTableView* m_view;
};

} // namespace quor
