#include "prepayroll/numberedit.h"

#include "data/textform.h"
#include "prepayroll/quantitytext.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QRegularExpressionValidator>

namespace quor {

namespace {

// One validator for every field: the validator compiles its pattern when made, and that was
// most of the cost of building the weekly grid's 42 fields. It lives as long as the
// application.
QValidator* sharedValidator()
{
    static QPointer<QValidator> validator;
    if (!validator)
        validator = new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9,]*\\.?[0-9]*")), QCoreApplication::instance());
    return validator;
}

} // namespace

NumberEdit::NumberEdit(const QString& picture, int maxLength, QWidget* parent)
    : QLineEdit(parent), m_picture(picture)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setMaxLength(maxLength);
    setValidator(sharedValidator());
    setValue(0);
}

std::optional<double> NumberEdit::quantity() const
{
    if (!isModified())
        return m_value;
    return quantitytext::parse(text());
}

double NumberEdit::value() const
{
    return quantity().value_or(0.0);
}

void NumberEdit::setValue(double value)
{
    m_value = value;
    // An unchanged text is not set again, so that a reload repaints only what changed.
    const QString text = formatPicture(value, m_picture).trimmed();
    if (text != this->text())
        setText(text);
    setModified(false);
}

void NumberEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Switching windows or opening a popup is no exit from the field.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit left();
}

} // namespace quor
