#pragma once

#include <QString>

namespace quor {

// How the payroll classifies a concept number: absences (deductions) are 101 to 199, every
// other number is a payment. Some concepts count days, the rest count hours.
namespace conceptclass {

inline bool isAbsence(int conceptNo)
{
    return conceptNo > 100 && conceptNo < 200;
}

inline bool isDaysKindAbsence(int conceptNo)
{
    return (conceptNo >= 108 && conceptNo <= 111) || conceptNo == 133;
}

inline bool isDaysKindPayment(int conceptNo)
{
    return conceptNo == 9 || conceptNo == 30;
}

// Whether the quantity of a concept is days (else hours), whatever its class.
inline bool isDaysKind(int conceptNo)
{
    return isAbsence(conceptNo) ? isDaysKindAbsence(conceptNo) : isDaysKindPayment(conceptNo);
}

// The concept number of a grid or list text: its first three characters read as a number
// (0 when they are not one).
inline int codeOf(const QString& conceptText)
{
    return conceptText.left(3).trimmed().toInt();
}

} // namespace conceptclass
} // namespace quor
