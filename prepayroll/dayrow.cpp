/*
 * Builds the weekly grid's controls for one day in two group boxes, one set for absences and one
 * for payments, each placed from a layout table and named from the day number. DayRow owns both
 * sets. It turns their button clicks and the authorised fields' focus exits into signals that
 * carry the day, and it switches which controls are enabled. IncidenceControls shows one cell's
 * name and numbers. cachedStandardIcon keeps each standard icon as a property of the application
 * style, so every later button reuses it.
 */
#include "prepayroll/dayrow.h"

#include "prepayroll/numberedit.h"
#include "prepayroll/weekloader.h"

#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QPushButton>
#include <QStyle>
#include <QVariant>

namespace quor {

namespace {

// Names and columns of one class's controls; %1 is the day number.
struct ControlsLayout
{
    // Object-name patterns, each completed with the day number through arg(). The x fields are the
    // left edges of the class's six controls inside its own box.
    const char* conceptButton;
    const char* conceptName;
    const char* reported;
    const char* copy;
    const char* authorised;
    const char* amount;
    int xConceptButton, xConcept, xReported, xCopy, xAuthorised, xAmount;
};

constexpr ControlsLayout AbsenceLayout{"oBtnAUS%1",
                                       "oAUSNomCon%1",
                                       "oHrsaus%1",
                                       "oBtnAus0%1",
                                       "oHrsaus%1AUT",
                                       "oIMPaus%1",
                                       4,
                                       36,
                                       160,
                                       200,
                                       224,
                                       264};
// Every payment column sits four points right of the matching absence column (8 against 4, 40
// against 36, and so on to 268 against 264).
constexpr ControlsLayout PaymentLayout{"oBtnPAgos0%1",
                                       "oPERNomCon%1",
                                       "oHrsPER%1",
                                       "oBtnPag%1",
                                       "oHrsPER%1AUT",
                                       "oIMPPag%1",
                                       8,
                                       40,
                                       164,
                                       204,
                                       228,
                                       268};

QString nameOf(const char* pattern, int day)
{
    return QString::fromLatin1(pattern).arg(day);
}

IncidenceControls build(const ControlsLayout& layout, int day, QGroupBox* box, bool absence)
{
    // Rows are 24 points apart starting at 40: day 1 is at y 40 and day 7 is at 40 + 24 × 6 = 184.
    const int y = 40 + 24 * (day - 1);
    IncidenceControls c;
    c.conceptButton = new QPushButton(box);
    c.conceptButton->setObjectName(nameOf(layout.conceptButton, day));
    c.conceptButton->setIcon(cachedStandardIcon(QStyle::SP_FileDialogContentsView));
    c.conceptButton->setToolTip(QStringLiteral("Cambiar el concepto"));
    c.conceptButton->setGeometry(layout.xConceptButton, y, 30, 25);

    // The concept text is disabled for both classes; only the absences' is also made read-only.
    c.conceptName = new QLineEdit(box);
    c.conceptName->setObjectName(nameOf(layout.conceptName, day));
    c.conceptName->setGeometry(layout.xConcept, y, 122, 20);
    c.conceptName->setEnabled(false);
    c.conceptName->setReadOnly(absence);

    // The reported quantity is always disabled. setEditable never enables it, since it switches
    // only the authorised field and the two buttons.
    c.reported = new NumberEdit(QStringLiteral("9,999.99"), 8, box);
    c.reported->setObjectName(nameOf(layout.reported, day));
    c.reported->setGeometry(layout.xReported, y, 38, 20);
    c.reported->setEnabled(false);

    c.copy = new QPushButton(QStringLiteral(">"), box);
    c.copy->setObjectName(nameOf(layout.copy, day));
    c.copy->setGeometry(layout.xCopy, y, 20, 20);

    // The absences' authorised fields of the last three days sit one point lower.
    const int authorisedTop = absence && day >= 5 ? y + 1 : y;
    c.authorised = new NumberEdit(QStringLiteral("9,999.99"), 8, box);
    c.authorised->setObjectName(nameOf(layout.authorised, day));
    c.authorised->setGeometry(layout.xAuthorised, authorisedTop, 38, 20);

    // The amount takes a wider picture and a length of ten characters, against eight for the
    // quantities. Only setAmountsEnabled switches it.
    c.amount = new NumberEdit(QStringLiteral("999,999.99"), 10, box);
    c.amount->setObjectName(nameOf(layout.amount, day));
    c.amount->setGeometry(layout.xAmount, y, 62, 20);
    return c;
}

} // namespace

QIcon cachedStandardIcon(QStyle::StandardPixmap which)
{
    // Kept on the style, so that it goes with it; the style itself decodes its image files on
    // every request, which for the grid's fifteen buttons was most of its building cost.
    QStyle* style = QApplication::style();
    const QByteArray key = "quorStandardIcon" + QByteArray::number(int(which));
    // An invalid variant means this style holds no icon for that pixmap yet. The first request
    // asks the style for it and stores it under a key built from the enum's number.
    QVariant cached = style->property(key.constData());
    if (!cached.isValid()) {
        cached = QVariant::fromValue(style->standardIcon(which));
        style->setProperty(key.constData(), cached);
    }
    return cached.value<QIcon>();
}

void IncidenceControls::show(const IncidenceCell& cell)
{
    // The text is set only when it differs, so a reload leaves an unchanged name, and its cursor
    // position, as they are.
    if (conceptName->text() != cell.conceptName) {
        conceptName->setText(cell.conceptName);
        conceptName->setCursorPosition(0); // the number and the start of the name show
    }
    reported->setValue(cell.reported);
    authorised->setValue(cell.authorised);
    amount->setValue(cell.amount);
}

void IncidenceControls::clear()
{
    // Shows a default-made IncidenceCell through the same path, so all four fields take its
    // values.
    show(IncidenceCell());
}

DayRow::DayRow(int day, QGroupBox* absenceBox, QGroupBox* paymentBox, QObject* parent)
    : QObject(parent), m_day(day), m_absence(build(AbsenceLayout, day, absenceBox, true)),
      m_payment(build(PaymentLayout, day, paymentBox, false))
{
    // Each lambda adds the row's day to its signal, so one handler can serve all seven rows. With
    // this as the context object, the connections end when the DayRow is destroyed.
    connect(m_absence.conceptButton, &QPushButton::clicked, this,
            [this] { emit absenceConceptClicked(m_day); });
    connect(m_absence.copy, &QPushButton::clicked, this,
            [this] { emit absenceCopyClicked(m_day); });
    connect(m_absence.authorised, &NumberEdit::left, this,
            [this] { emit absenceAuthorisedLeft(m_day); });
    connect(m_payment.conceptButton, &QPushButton::clicked, this,
            [this] { emit paymentConceptClicked(m_day); });
    connect(m_payment.copy, &QPushButton::clicked, this,
            [this] { emit paymentCopyClicked(m_day); });
    connect(m_payment.authorised, &NumberEdit::left, this,
            [this] { emit paymentAuthorisedLeft(m_day); });
}

void DayRow::setEditable(bool editable)
{
    // The concept text, the reported field and the amount are left untouched here; amounts have
    // their own switch in setAmountsEnabled.
    for (IncidenceControls* c : {&m_absence, &m_payment}) {
        c->authorised->setEnabled(editable);
        c->conceptButton->setEnabled(editable);
        c->copy->setEnabled(editable);
    }
}

void DayRow::setAmountsEnabled(bool enabled)
{
    m_absence.amount->setEnabled(enabled);
    m_payment.amount->setEnabled(enabled);
}

} // namespace quor
