/*
 * Builds and runs the concept change dialog: createForm lays out fixed widgets, Inicializar fills
 * the header texts and the concept list from ConceptChange, and changeconc reshapes the hours
 * field whenever a concept is chosen, left by focus, or picked through chooseConcept. Grabar reads
 * the hours, hands item and hours to ConceptChange::save, and turns the outcome into accept, a
 * stop box or reject. Every later method uses the widget pointers that createForm sets, so
 * createForm must run before Inicializar, as the constructor does.
 */
#include "prepayroll/cambiaconcepto.h"

#include "framework/errorhandler.h"
#include "framework/messageservice.h"
#include "prepayroll/conceptclass.h"
#include "prepayroll/numberedit.h"
#include "prepayroll/quantitytext.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

namespace quor {

namespace {

// A colour packed as blue-green-red bytes; markWarning unpacks 128 to QColor(128, 0, 0).
constexpr int DarkRed = 128; // BGR

// Places a named label on parent at bounds, then resizes it to its text, so only the position of
// bounds lasts unless the caller resizes it again.
QLabel* makeLabel(const QString& name, const QString& text, QWidget* parent, const QRect& bounds)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(bounds);
    label->adjustSize();
    return label;
}

// Makes a header label bold and dark red by editing copies of its font and palette and setting
// them back.
void markWarning(QLabel* label)
{
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText,
                     QColor(DarkRed & 0xFF, (DarkRed >> 8) & 0xFF, (DarkRed >> 16) & 0xFF));
    label->setPalette(palette);
}

} // namespace

// The window flags give a title bar without the usual system buttons.
CambiaConcepto::CambiaConcepto(Database& db, ConceptChangeInput input, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_db(db),
      m_input(std::move(input))
{
    createForm();
    Inicializar();
}

void CambiaConcepto::createForm()
{
    setObjectName(QStringLiteral("CambiaConcepto"));
    setWindowTitle(QStringLiteral("Modificar el concepto reportado por el reloj"));
    // Fixed size, because every child is placed at absolute coordinates inside it.
    setFixedSize(442, 222);
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    setModal(true);

    auto* box1 = new QGroupBox(QStringLiteral("Concepto reportado por el reloj"), this);
    box1->setObjectName(QStringLiteral("oGroupBox1"));
    box1->setGeometry(12, 8, 418, 74);
    // These texts are replaced in Inicializar; the 210 width is the lower bound that Inicializar's
    // clamp keeps.
    m_cConcepto =
        makeLabel(QStringLiteral("cConcepto"), QStringLiteral("Incapacidad por enfermedad general"),
                  box1, {16, 24, 210, 14});
    m_cConcepto->setAlignment(Qt::AlignCenter);
    m_dFecha =
        makeLabel(QStringLiteral("dFecha"), QStringLiteral("dFecha"), box1, {16, 48, 44, 14});
    m_oDias = makeLabel(QStringLiteral("oDias"), QStringLiteral("Dias :"), box1, {252, 48, 35, 14});
    for (QLabel* label : {m_cConcepto, m_dFecha, m_oDias})
        markWarning(label);

    auto* box2 = new QGroupBox(QStringLiteral("Cambiar incidencia por :"), this);
    box2->setObjectName(QStringLiteral("oGroupBox2"));
    box2->setGeometry(12, 88, 418, 82);
    makeLabel(QStringLiteral("oLabel1"), QStringLiteral("Seleccione incidencia :"), box2,
              {8, 20, 111, 14});
    m_conceptos = new QComboBox(box2);
    m_conceptos->setObjectName(QStringLiteral("oConceptos"));
    // Editable with NoInsert: a typed text stays in the edit line without joining the list, and
    // save refuses it as NotInCatalogue.
    m_conceptos->setEditable(true);
    m_conceptos->setInsertPolicy(QComboBox::NoInsert);
    m_conceptos->setGeometry(124, 16, 282, 21);
    // The filter lets a focus-out run changeconc, so a concept that was typed rather than picked
    // still shapes the hours field.
    m_conceptos->installEventFilter(this);
    // Qt emits activated only for the user's pick, so the setCurrentIndex calls in Inicializar and
    // chooseConcept do not reach changeconc; chooseConcept calls it itself.
    connect(m_conceptos, &QComboBox::activated, this, guard([this] { changeconc(); }));
    m_dFechacambio = makeLabel(QStringLiteral("dFechacambio"),
                               QStringLiteral("Fecha de la incidencia :"), box2, {8, 52, 114, 14});
    m_oLabel3 =
        makeLabel(QStringLiteral("oLabel3"), QStringLiteral("Horas :"), box2, {272, 52, 35, 14});
    m_horasCambio = new NumberEdit(QStringLiteral("999.99"), 6, box2);
    m_horasCambio->setObjectName(QStringLiteral("HorasCambio"));
    m_horasCambio->setGeometry(312, 48, 90, 20);

    auto* grabar =
        new QPushButton(QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton),
                        QStringLiteral("Grabar"), this);
    grabar->setObjectName(QStringLiteral("oBtnGrabar"));
    grabar->setGeometry(72, 176, 130, 37);
    connect(grabar, &QPushButton::clicked, this, guard([this] { Grabar(); }));
    auto* cancelar =
        new QPushButton(QApplication::style()->standardIcon(QStyle::SP_DialogCancelButton),
                        QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("oBtnBmp2"));
    cancelar->setGeometry(232, 176, 130, 37);
    connect(cancelar, &QPushButton::clicked, this, [this] { ClicCancelar(); });
}

void CambiaConcepto::Inicializar()
{
    const ConceptChangeHeader header = ConceptChange::header(m_input);
    m_cConcepto->setText(header.cConcepto);
    m_dFecha->setText(header.dFecha);
    m_oDias->setText(header.oDias);
    m_dFechacambio->setText(header.dFechacambio);
    // These labels got new texts, so they are sized again to fit them.
    for (QLabel* label : {m_dFecha, m_oDias, m_dFechacambio})
        label->adjustSize();
    // The concept stays centred in its box, however long its text.
    m_cConcepto->resize(std::clamp(m_cConcepto->sizeHint().width(), 210, 390),
                        m_cConcepto->sizeHint().height());
    // Index 0 of either list is the 000 placeholder, so the dialog opens with nothing chosen, and
    // the hours field keeps its initial state until changeconc runs.
    m_conceptos->addItems(ConceptChange(m_db).conceptItems(m_input.lDescuento, m_input.empre));
    m_conceptos->setCurrentIndex(0);
}

// Scans in list order and takes the first match, so a prefix shared by several items, such as
// "108", picks the first of them.
bool CambiaConcepto::chooseConcept(const QString& prefix)
{
    for (int i = 0; i < m_conceptos->count(); ++i) {
        if (m_conceptos->itemText(i).startsWith(prefix)) {
            m_conceptos->setCurrentIndex(i);
            changeconc();
            return true;
        }
    }
    return false;
}

bool CambiaConcepto::eventFilter(QObject* watched, QEvent* event)
{
    // Wrapped in guard like the signal connections and called at once; the event is then passed on
    // to QDialog unchanged.
    if (watched == m_conceptos && event->type() == QEvent::FocusOut)
        guard([this] { changeconc(); })();
    return QDialog::eventFilter(watched, event);
}

void CambiaConcepto::changeconc()
{
    // Example: a code from 108 to 111 gives caption "Días :", value 1 and a disabled field. Code 9
    // hides the field with value 1. Any other code, 000 included, gives an enabled hours field
    // reset to 0, so typed hours are lost on each change.
    const HoursFieldState state =
        ConceptChange::hoursFieldFor(conceptclass::codeOf(m_conceptos->currentText()));
    m_oLabel3->setText(state.caption);
    m_oLabel3->adjustSize();
    m_horasCambio->setValue(state.value);
    m_horasCambio->setEnabled(state.enabled);
    m_horasCambio->setVisible(state.visible);
}

void CambiaConcepto::Grabar()
{
    // An unreadable entry stops here, before any database work, and the dialog stays open for
    // retyping.
    const std::optional<double> hours = m_horasCambio->quantity();
    if (!hours) {
        msgStop(quantitytext::unreadableMessage(m_horasCambio->text()),
                ConceptChange::hoursMissingTitle());
        return;
    }
    ConceptChange change(m_db);
    const auto outcome = change.save(m_input, m_conceptos->currentText(), *hours);
    // Only Saved sets m_saved, which the caller reads through saved().
    if (outcome == ConceptChange::Outcome::Saved) {
        m_saved = true;
        accept();
        return;
    }
    // Asked of the same ConceptChange that saved, because the conflict text uses the correction
    // that save read; NothingChosen gives an empty text, so no box appears.
    const QString message = change.messageFor(outcome);
    if (!message.isEmpty())
        msgStop(message, ConceptChange::hoursMissingTitle());
    // What another console did, or a closed capture, is not mended by typing: the grid
    // reloads what is stored.
    if (!ConceptChange::staysOpen(outcome))
        reject();
}

// Closes without writing; saved() stays false.
void CambiaConcepto::ClicCancelar()
{
    reject();
}

} // namespace quor
