#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <QStyle>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace quor {

class NumberEdit;
struct IncidenceCell;

// The application style's standard icon, decoded once.
QIcon cachedStandardIcon(QStyle::StandardPixmap which);

// The controls of one class (absence or payment) on one day of the weekly grid.
struct IncidenceControls
{
    QPushButton* conceptButton = nullptr; // opens the conceptName change
    QLineEdit* conceptName = nullptr;     // conceptName number and name
    NumberEdit* reported = nullptr;       // what the clock reported
    QPushButton* copy = nullptr;          // ">": authorise what was reported
    NumberEdit* authorised = nullptr;     // the supervisor's quantity
    NumberEdit* amount = nullptr;         // the record's amount

    void show(const IncidenceCell& cell);
    void clear();
};

// One day of the weekly grid: its absence controls in the absences box and its payment
// controls in the payments box, named and placed by the day number (1 to 7).
class DayRow : public QObject
{
    Q_OBJECT
public:
    DayRow(int day, QGroupBox* absenceBox, QGroupBox* paymentBox, QObject* parent = nullptr);

    int day() const { return m_day; }
    IncidenceControls& absence() { return m_absence; }
    IncidenceControls& payment() { return m_payment; }

    // Editability of the period (authorised fields, conceptName and copy buttons) and of the
    // amounts.
    void setEditable(bool editable);
    void setAmountsEnabled(bool enabled);

signals:
    void absenceConceptClicked(int day);
    void absenceCopyClicked(int day);
    void absenceAuthorisedLeft(int day);
    void paymentConceptClicked(int day);
    void paymentCopyClicked(int day);
    void paymentAuthorisedLeft(int day);

private:
    int m_day;
    IncidenceControls m_absence;
    IncidenceControls m_payment;
};

} // namespace quor
