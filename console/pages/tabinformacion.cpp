/*
 * Builds the read-only general-information page: a "Datos Generales" box and a "Datos Personales"
 * box of captions and line edits at fixed positions, plus a print button that is created here but
 * connected by whoever holds printButton. addBox registers each edit in m_boxes under its object
 * name, and that map is the only way showInfo, showParents and box find them; captions from
 * addLabel are not kept. showInfo writes each name/text pair of a GeneralInfo into the box of that
 * name and skips names with no box, so boxes the record leaves out keep their earlier text.
 */
#include "console/pages/tabinformacion.h"

#include "console/generalinfo.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quor {

TabInformacion::TabInformacion(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TabInformacion"));

    auto* general = new QGroupBox(QStringLiteral("Datos Generales"), this);
    general->setObjectName(QStringLiteral("grpAusentismos"));
    general->setGeometry(12, 0, 406, 334);
    addLabel(general, "oLabel1", QStringLiteral("Nombre"), {4, 24, 38, 14});
    addBox(general, "txtNombre", {68, 20, 326, 20});
    addLabel(general, "oLabel2", QStringLiteral("Ap. Paterno"), {4, 48, 57, 14});
    addBox(general, "txtPaterno", {68, 44, 326, 20});
    addLabel(general, "oLabel3", QStringLiteral("Ap. Materno"), {4, 72, 59, 14});
    addBox(general, "txtMaterno", {68, 68, 326, 20});
    addLabel(general, "oLabel4", QStringLiteral("R.F.C."), {4, 96, 31, 14});
    // The RFC is split over three boxes whose initial texts are mask strings; a record that does
    // not name a box leaves its mask text showing.
    addBox(general, "txtRFCAlfa", {68, 92, 38, 20}, QStringLiteral("AAAA"));
    addBox(general, "txtRFCNum", {108, 92, 49, 20}, QStringLiteral("999999"));
    addBox(general, "txtHomo", {164, 92, 31, 20}, QStringLiteral("AAA"));
    addLabel(general, "oLabel7", QStringLiteral("C.U.R.P."), {212, 96, 43, 14});
    // Eighteen 'A' characters as the initial text of the CURP box.
    addBox(general, "txtCURP", {256, 92, 138, 20}, QString(18, QLatin1Char('A')));
    addLabel(general, "oLabel8", QStringLiteral("Num. Afil"), {4, 120, 43, 14});
    addBox(general, "txtNumAfil", {68, 116, 74, 20});
    addBox(general, "txtDV", {148, 116, 24, 20});
    addLabel(general, "oLabel11", QStringLiteral("Tipo Sal."), {4, 144, 43, 14});
    addBox(general, "txtTipoSal", {68, 140, 26, 20});
    addBox(general, "txtNtiposal", {96, 140, 114, 20});
    addLabel(general, "oLabel12", QStringLiteral("Nómina"), {216, 144, 37, 14});
    addBox(general, "txtTipoNom", {256, 140, 26, 20});
    addBox(general, "txtNtipoNom", {284, 140, 110, 20});
    addLabel(general, "oLabel10", QStringLiteral("Ocupación"), {4, 168, 53, 14});
    addBox(general, "txtOcup", {68, 164, 26, 20});
    addBox(general, "txtPuesto", {96, 164, 226, 20});
    addLabel(general, "oLabel13", QStringLiteral("Tipo Emp."), {4, 192, 49, 14});
    addBox(general, "txtTipoEmp", {68, 188, 26, 20});
    addBox(general, "txtNtipoEmp", {100, 188, 226, 20});
    addLabel(general, "oLabel14", QStringLiteral("Centro"), {4, 216, 32, 14});
    addBox(general, "txtCentro", {68, 212, 78, 20});
    addBox(general, "txtNombreCentro", {152, 212, 242, 20});
    addLabel(general, "oLabel15", QStringLiteral("Horario"), {4, 240, 35, 14});
    addBox(general, "txtHorario", {68, 236, 78, 20});
    addBox(general, "txtNHorario", {152, 236, 242, 20});
    addLabel(general, "oLabel17", QStringLiteral("Fch.Alta"), {4, 264, 40, 14});
    addBox(general, "txtFchALta", {68, 260, 78, 20});
    addLabel(general, "oLabel18", QStringLiteral("Fch. Ant"), {160, 264, 41, 14});
    addBox(general, "txtFchAnt", {208, 260, 74, 20});
    addLabel(general, "oLabel19", QStringLiteral("Banco"), {4, 288, 32, 14});
    addBox(general, "txtBanco", {68, 284, 30, 20});
    addBox(general, "txtNombreBanco", {100, 284, 134, 20});
    addLabel(general, "oLabel20", QStringLiteral("Cuenta"), {240, 288, 35, 14});
    addBox(general, "txtCuenta", {280, 284, 114, 20});
    addLabel(general, "oLabel31", QStringLiteral("E-mail"), {4, 308, 29, 14});
    addBox(general, "txtEmail", {68, 308, 326, 20});

    auto* personal = new QGroupBox(QStringLiteral("Datos Personales"), this);
    personal->setObjectName(QStringLiteral("oGroupBox2"));
    personal->setGeometry(420, 0, 338, 258);
    addLabel(personal, "oLabel21", QStringLiteral("Domicilio"), {4, 28, 43, 14});
    addBox(personal, "txtDomicilio", {52, 24, 274, 20});
    addLabel(personal, "oLabel22", QStringLiteral("Colonia"), {4, 52, 36, 14});
    addBox(personal, "txtColonia", {52, 48, 274, 20});
    addLabel(personal, "oLabel23", QStringLiteral("Pobl."), {4, 76, 25, 14});
    addBox(personal, "txtPoblacion", {52, 72, 274, 20});
    addLabel(personal, "oLabel27", QStringLiteral("C.P."), {4, 100, 21, 14});
    // QLineEdit truncates text set on it to maxLength, so this box shows at most five characters
    // of whatever record is loaded.
    addBox(personal, "txtCP", {52, 96, 94, 20})->setMaxLength(5);
    addLabel(personal, "oLabel26", QStringLiteral("Teléfono"), {188, 100, 43, 14});
    addBox(personal, "txtTel", {232, 96, 94, 20});
    addLabel(personal, "umf", QStringLiteral("UMF"), {4, 124, 24, 14});
    addBox(personal, "txtUMF", {52, 120, 94, 20});
    addLabel(personal, "oLabel28", QStringLiteral("Edo. Civil"), {184, 124, 45, 14});
    addBox(personal, "txtEdoCivil", {232, 120, 94, 20});
    addLabel(personal, "FechaNacimiento", QStringLiteral("Fch. Nac."), {4, 148, 48, 14});
    addBox(personal, "txtFechaNac", {52, 144, 94, 20});
    addLabel(personal, "oLabel33", QStringLiteral("Edad"), {196, 148, 26, 14});
    addBox(personal, "txtEdad", {232, 144, 94, 20});
    addLabel(personal, "oLabel24", QStringLiteral("Edo Nac"), {4, 172, 43, 14});
    addBox(personal, "txtEdoNac", {52, 168, 94, 20});
    addLabel(personal, "oLabel25", QStringLiteral("Nac."), {196, 172, 24, 14});
    addBox(personal, "txtNaci", {232, 168, 94, 20});
    addLabel(personal, "oLabel29", QStringLiteral("Madre"), {4, 196, 31, 14});
    addBox(personal, "txtMadre", {52, 192, 274, 20});
    addLabel(personal, "oLabel30", QStringLiteral("Padre"), {4, 220, 29, 14});
    addBox(personal, "txtPadre", {52, 216, 274, 20});

    // No signal is connected here; the button does nothing until a caller wires printButton.
    m_print = new QPushButton(QStringLiteral("Imprimir Info Gral. Empleado"), this);
    m_print->setObjectName(QStringLiteral("btnImprimirIG"));
    m_print->setGeometry(468, 304, 250, 30);
}

QLineEdit* TabInformacion::addBox(QWidget* parent, const char* name, const QRect& bounds,
                                  const QString& initial)
{
    // Every box is read-only; its initial text is only replaced by showInfo or showParents.
    auto* edit = new QLineEdit(initial, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(bounds);
    edit->setReadOnly(true);
    // QHash::insert replaces an earlier entry of the same name, so object names must stay unique
    // for every box to be reachable. The map holds non-owning pointers; the group boxes own the
    // edits.
    m_boxes.insert(edit->objectName(), edit);
    return edit;
}

void TabInformacion::addLabel(QWidget* parent, const char* name, const QString& caption,
                              const QRect& bounds)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    // Only the width grows: {4, 24, 38, 14} becomes a 58-pixel-wide label at the same place.
    label->setGeometry(bounds.adjusted(0, 0, 20, 0)); // room for wider fonts than the design's
}

QLineEdit* TabInformacion::box(const QString& objectName) const
{
    // QHash::value returns a null pointer for a name that was never added.
    return m_boxes.value(objectName);
}

void TabInformacion::showInfo(const GeneralInfo& info)
{
    for (const auto& [name, text] : info.boxes) {
        if (auto* edit = box(name)) {
            edit->setText(text);
            // Moving the cursor to 0 makes a text longer than its box show its start instead of
            // its end.
            edit->setCursorPosition(0);
        }
    }
}

void TabInformacion::showParents(const ParentNames& parents)
{
    // No null check: this relies on the constructor having added txtPadre and txtMadre, and
    // renaming either box would dereference nullptr here.
    box(QStringLiteral("txtPadre"))->setText(parents.padre);
    box(QStringLiteral("txtMadre"))->setText(parents.madre);
}

} // namespace quor
