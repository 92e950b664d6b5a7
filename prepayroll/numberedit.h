#pragma once

#include <QLineEdit>
#include <optional>

namespace quor {

// A right-aligned number field laid out with a numeric picture ("9,999.99"). It keeps the
// value it was given at full precision (the picture may show fewer decimals) until the user
// types, and reports every time it loses the focus to another control; isModified() tells
// whether anything was typed since the value was set.
class NumberEdit : public QLineEdit
{
    Q_OBJECT
public:
    NumberEdit(const QString& picture, int maxLength, QWidget* parent = nullptr);

    // The value set, or what was typed read as quantitytext reads it; nothing when the typed
    // text cannot be read ("1,5").
    std::optional<double> quantity() const;
    // quantity(), with an unreadable text as 0.
    double value() const;
    void setValue(double value);
    const QString& picture() const { return m_picture; }

signals:
    void left();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_picture;
    double m_value = 0;
};

} // namespace quor
