#pragma once

#include <QLineEdit>

namespace quor {

// A right-aligned number field laid out with a numeric picture ("9,999.99"). It reports
// every time it loses the focus to another control, changed or not, as the capture stores
// each visit of an authorised field.
class NumberEdit : public QLineEdit
{
    Q_OBJECT
public:
    NumberEdit(const QString& picture, int maxLength, QWidget* parent = nullptr);

    double value() const;
    void setValue(double value);
    const QString& picture() const { return m_picture; }

signals:
    void left();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_picture;
};

} // namespace quor
