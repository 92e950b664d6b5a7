#pragma once

#include <QDateEdit>

namespace quor {

// A date picker showing the program's date form dd/mm/yyyy with a calendar drop-down.
class DatePicker : public QDateEdit
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget* parent = nullptr);
    explicit DatePicker(const QDate& date, QWidget* parent = nullptr);

    static QString displayFormatText() { return QStringLiteral("dd/MM/yyyy"); }
};

} // namespace quor
