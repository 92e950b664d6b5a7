#pragma once

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;

namespace quor {

class WeeklyGrid;

// The "Prenómina" page: the period box (year, month and period of the selected worker's
// payroll), the weekly incidence grid and the notice shown when the capture is closed.
class TabNomina : public QWidget
{
    Q_OBJECT
public:
    explicit TabNomina(QWidget* parent = nullptr);

    QLabel* periodLabel() const { return m_periodLabel; } // oLabel102
    QComboBox* yearCombo() const { return m_year; }       // oCombobox2
    QComboBox* monthCombo() const { return m_month; }     // oCombobox1
    QComboBox* periodCombo() const { return m_period; }   // oCombobox3
    WeeklyGrid* grid() const { return m_grid; }           // oGroupBox20
    QLabel* notice() const { return m_notice; }           // otxtMensaje

    // Grid or notice, never both.
    void setCaptureOpen(bool open);

private:
    QLabel* m_periodLabel;
    QComboBox* m_year;
    QComboBox* m_month;
    QComboBox* m_period;
    WeeklyGrid* m_grid;
    QLabel* m_notice;
};

} // namespace quor
