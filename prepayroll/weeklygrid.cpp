/*
 * Builds the weekly incidence frame (day captions, week links, absence and payment boxes, print
 * button and seven DayRow widgets) and runs its load, store and reload cycle. showWeek or a week
 * link sets the first day, and reload asks WeekLoader for the seven days, fills the rows and keeps
 * each day's record ids and loaded cells in Private. Leaving an authorised field, a copy button, a
 * week link, approval and concept changes all end in a write through IncidenceStore followed by
 * reload, so the fields show what the database holds. Failures go to reportAndShowStored, and the
 * two dialog runners are statics shared by every grid.
 */
#include "prepayroll/weeklygrid.h"

#include "app/appcontext.h"
#include "framework/errorhandler.h"
#include "framework/messageservice.h"
#include "prepayroll/audittrail.h"
#include "prepayroll/cambiaconcepto.h"
#include "prepayroll/conceptclass.h"
#include "prepayroll/dayrow.h"
#include "prepayroll/historialcambios.h"
#include "prepayroll/incidencestore.h"
#include "prepayroll/linklabel.h"
#include "prepayroll/numberedit.h"
#include "prepayroll/quantitytext.h"
#include "prepayroll/weekapproval.h"
#include "prepayroll/weekloader.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <algorithm>

namespace quor {

namespace {

// Width left for a day's label between the frame's edge and the incidences' boxes.
constexpr int DayLabelRoom = 86;

// One holder for every WeeklyGrid, written by setConceptDialogRunner; while it is empty,
// changeConcept shows the dialog with exec.
WeeklyGrid::DialogRunner& dialogRunner()
{
    static WeeklyGrid::DialogRunner runner;
    return runner;
}

// Shared the same way for the history dialog; showHistory falls back to exec while it is empty.
WeeklyGrid::HistoryRunner& historyRunner()
{
    static WeeklyGrid::HistoryRunner runner;
    return runner;
}

QLabel* makeLabel(const QString& name, const QString& text, QWidget* parent, const QRect& bounds,
                  bool navy = false)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(bounds);
    // Only the top-left corner of bounds survives: adjustSize replaces the width and height with
    // the caption's size hint.
    label->adjustSize(); // labels size themselves to their caption
    if (navy) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
        label->setPalette(palette);
    }
    return label;
}

} // namespace

// Day k (1 to 7) lives at index k - 1 in every array here; aDed and aPer hold the record ids,
// absences and payments the cells as loaded.
struct WeeklyGrid::Private
{
    PrenominaContext context;
    QDate firstDay;
    Database* db = nullptr;
    std::array<DayRow*, 7> rows{};
    std::array<QLabel*, 7> dayLabels{};
    std::array<qint64, 7> aDed{};
    std::array<qint64, 7> aPer{};
    // storeDay reads these for the reason check and hands their loaded corrections to the store,
    // so they must belong to the week on screen.
    std::array<IncidenceCell, 7> absences; // as loaded: the corrections the stores compare
    std::array<IncidenceCell, 7> payments;
    LinkLabel* back = nullptr;
    LinkLabel* next = nullptr;
    // Set for the whole of storeDay; while it is set, any further storeDay for any day returns at
    // once.
    bool storing = false;
    // Starts on; a supervisor's "stop asking" answer clears it, and only setAsksReason turns it
    // back on.
    bool asksReason = true;
};

WeeklyGrid::WeeklyGrid(QWidget* parent) : QGroupBox(parent), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("oGroupBox20"));
    setGeometry(12, 68, 766, 258);
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("oGroupBox21"));
    frame->setGeometry(0, 0, 766, 258);
    makeLabel(QStringLiteral("oLabel77"), QStringLiteral("Núm."), frame, {8, 20, 26, 14}, true);
    makeLabel(QStringLiteral("oLabel94"), QStringLiteral("Día"), frame, {52, 20, 19, 14}, true);
    // Initial captions only: reload puts WeekLoader's labels in their place once a week is shown.
    static const char* const initialDays[] = {"Lunes",   "Martes", "Miercoles", "Jueves",
                                              "Viernes", "Sabado", "Domingo"};
    static const int dayWidths[] = {30, 33, 46, 35, 36, 38, 43};
    for (int k = 0; k < 7; ++k) {
        const QString name = k == 0 ? QStringLiteral("odia1") : QStringLiteral("oDia%1").arg(k + 1);
        d->dayLabels[k] = makeLabel(name, QString::fromLatin1(initialDays[k]), frame,
                                    {8, 48 + 24 * k, dayWidths[k], 14});
    }
    d->back = new LinkLabel(QStringLiteral("< Anterior"), frame);
    d->back->setObjectName(QStringLiteral("oBtnBack"));
    d->back->setGeometry(8, 236, 46, 14);
    d->next = new LinkLabel(QStringLiteral("Siguiente >"), frame);
    d->next->setObjectName(QStringLiteral("oBtnNext"));
    d->next->setGeometry(64, 236, 54, 14);
    // The two links get the same navy text as the headers and shrink to their captions.
    for (QLabel* link : {static_cast<QLabel*>(d->back), static_cast<QLabel*>(d->next)}) {
        QPalette palette = link->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 128));
        link->setPalette(palette);
        link->adjustSize();
    }
    connect(d->back, &LinkLabel::clicked, this, guard([this] { ClicAnterior(); }));
    connect(d->next, &LinkLabel::clicked, this, guard([this] { CliscSiguiente(); }));

    auto* absences = new QGroupBox(QStringLiteral("Ausentismos"), frame);
    absences->setObjectName(QStringLiteral("oGroupBox22"));
    absences->setGeometry(96, 4, 330, 214);
    makeLabel(QStringLiteral("oLabel76"), QStringLiteral("Concepto"), absences, {8, 16, 47, 14},
              true);
    makeLabel(QStringLiteral("oLabel97"), QStringLiteral("Horas/días"), absences, {144, 16, 55, 14},
              true);
    makeLabel(QStringLiteral("oLabel93"), QStringLiteral("Autorizadas"), absences,
              {208, 16, 56, 14}, true);
    makeLabel(QStringLiteral("oLabel92"), QStringLiteral("$"), absences, {280, 16, 7, 14}, true);

    auto* payments = new QGroupBox(QStringLiteral("Pagos"), frame);
    payments->setObjectName(QStringLiteral("oGroupBox23"));
    payments->setGeometry(428, 4, 334, 214);
    makeLabel(QStringLiteral("oLabel98"), QStringLiteral("Concepto"), payments, {40, 16, 47, 14},
              true);
    makeLabel(QStringLiteral("oLabel99"), QStringLiteral("Horas"), payments, {164, 16, 29, 14},
              true);
    makeLabel(QStringLiteral("oLabel100"), QStringLiteral("Autorizadas"), payments,
              {212, 16, 56, 14}, true);
    makeLabel(QStringLiteral("oLabel101"), QStringLiteral("$"), payments, {284, 16, 7, 14}, true);

    auto* print = new QPushButton(cachedStandardIcon(QStyle::SP_FileIcon),
                                  QStringLiteral("Imprimir Prenómina"), frame);
    print->setObjectName(QStringLiteral("oBtnBmp1"));
    print->setGeometry(564, 224, 178, 30);
    // The grid prints nothing itself; it only passes the click on to the console.
    connect(print, &QPushButton::clicked, this, &WeeklyGrid::printRequested);

    // Rows are numbered 1 to 7 and stored at k - 1; every row signal carries that day number back
    // to the handlers.
    for (int k = 1; k <= 7; ++k) {
        auto* row = new DayRow(k, absences, payments, this);
        d->rows[k - 1] = row;
        // Leaving a field stores only what was typed: a visit changes nothing.
        connect(row, &DayRow::absenceAuthorisedLeft, this,
                guard([this](int day) { storeTyped(day, true); }));
        connect(row, &DayRow::paymentAuthorisedLeft, this,
                guard([this](int day) { storeTyped(day, false); }));
        connect(row, &DayRow::absenceCopyClicked, this,
                guard([this](int day) { clicbtnaus(day); }));
        connect(row, &DayRow::paymentCopyClicked, this,
                guard([this](int day) { clicbtnpag(day); }));
        connect(row, &DayRow::absenceConceptClicked, this,
                guard([this](int day) { CambiaAus(day); }));
        connect(row, &DayRow::paymentConceptClicked, this,
                guard([this](int day) { CambiaPag(day); }));
    }
}

WeeklyGrid::~WeeklyGrid() = default;

void WeeklyGrid::setDatabase(Database* db)
{
    d->db = db;
}

void WeeklyGrid::setConceptDialogRunner(DialogRunner runner)
{
    dialogRunner() = std::move(runner);
}

void WeeklyGrid::showWeek(const PrenominaContext& context, const QDate& firstDay)
{
    d->context = context;
    d->firstDay = firstDay;
    reload();
}

void WeeklyGrid::reload()
{
    // Ids and cells are reset before loading, so if the load fails every id is 0 and storeDay then
    // returns without writing.
    d->aDed.fill(0);
    d->aPer.fill(0);
    d->absences.fill(IncidenceCell());
    d->payments.fill(IncidenceCell());
    // The fields are emptied only when there is no week to show: a shown week overwrites them,
    // and emptying them first would set and repaint every field twice.
    const auto clearRows = [this] {
        for (DayRow* row : d->rows) {
            row->absence().clear();
            row->payment().clear();
        }
    };
    if (!d->firstDay.isValid()) {
        clearRows();
        return;
    }
    // With no connection set, the application's shared one is used; every method that touches the
    // database picks it the same way.
    Database& db = d->db ? *d->db : app().db();
    WeekView view;
    try {
        view = WeekLoader(db).load(d->context, d->firstDay);
    } catch (...) {
        clearRows();
        throw;
    }
    d->back->setVisible(view.showPrevious);
    d->next->setVisible(view.showNext);
    for (int k = 0; k < 7; ++k) {
        QLabel* dayLabel = d->dayLabels[k];
        // Unchanged captions are left alone, so the label is neither set nor resized again.
        if (dayLabel->text() != view.dayLabels[k]) {
            dayLabel->setText(view.dayLabels[k]);
            // Widened once to the room left of the incidences, never narrowed: a label that
            // changed size with every week repainted the whole frame behind it.
            const int width = std::max(DayLabelRoom, dayLabel->sizeHint().width());
            if (dayLabel->width() < width)
                dayLabel->resize(width, dayLabel->height());
        }
        d->rows[k]->absence().show(view.absences[k]);
        d->rows[k]->payment().show(view.payments[k]);
        d->aDed[k] = view.absences[k].id;
        d->aPer[k] = view.payments[k].id;
    }
    // Copied after the rows are shown, so the cells kept always match the quantities on screen.
    d->absences = view.absences;
    d->payments = view.payments;
}

QDate WeeklyGrid::firstDay() const
{
    return d->firstDay;
}

const PrenominaContext& WeeklyGrid::context() const
{
    return d->context;
}

qint64 WeeklyGrid::absenceId(int day) const
{
    // at() throws std::out_of_range for a day outside 1 to 7; the same holds for paymentId and
    // dayRow.
    return d->aDed.at(day - 1);
}

qint64 WeeklyGrid::paymentId(int day) const
{
    return d->aPer.at(day - 1);
}

DayRow* WeeklyGrid::dayRow(int day) const
{
    return d->rows.at(day - 1);
}

void WeeklyGrid::setPeriodEditable(bool editable, bool enableAmounts)
{
    for (DayRow* row : d->rows) {
        row->setEditable(editable);
        // Amounts follow both switches: a closed period (editable false) disables them even when
        // enableAmounts is true.
        row->setAmountsEnabled(editable && enableAmounts);
    }
}

void WeeklyGrid::setAmountsEnabled(bool enabled)
{
    for (DayRow* row : d->rows)
        row->setAmountsEnabled(enabled);
}

void WeeklyGrid::ClicAnterior()
{
    // Storing must come first: each storeDay reloads firstDay, so moving first would put the new
    // week's ids and fields in place of the typed values before they were written.
    commitPending();
    d->firstDay = d->firstDay.addDays(-7);
    reload();
}

void WeeklyGrid::CliscSiguiente()
{
    commitPending();
    d->firstDay = d->firstDay.addDays(7);
    reload();
}

void WeeklyGrid::commitPending()
{
    // Only fields marked modified are written; a day that does store reloads the whole week before
    // the next day is checked.
    for (int day = 1; day <= 7; ++day) {
        storeTyped(day, true);
        storeTyped(day, false);
    }
}

bool WeeklyGrid::hasPendingInput() const
{
    for (DayRow* row : d->rows) {
        // True as soon as any of the fourteen authorised fields is marked modified, even if its
        // text matches what is stored.
        if (row->absence().authorised->isModified() || row->payment().authorised->isModified())
            return true;
    }
    return false;
}

void WeeklyGrid::changedesc(int day)
{
    storeDay(day, true);
}

void WeeklyGrid::changepago(int day)
{
    storeDay(day, false);
}

void WeeklyGrid::storeTyped(int day, bool absence)
{
    DayRow* row = d->rows.at(day - 1);
    // A field that was only visited is not modified, so nothing is written or reloaded.
    if ((absence ? row->absence() : row->payment()).authorised->isModified())
        storeDay(day, absence);
}

void WeeklyGrid::storeDay(int day, bool absence)
{
    // A message box shown while storing takes the focus: that is no second visit.
    if (d->storing)
        return;
    // The rollback clears the flag on every way out, the early returns and exceptions included.
    QScopedValueRollback<bool> storing(d->storing, true);
    const qint64 id = absence ? d->aDed.at(day - 1) : d->aPer.at(day - 1);
    IncidenceControls& controls =
        absence ? d->rows[day - 1]->absence() : d->rows[day - 1]->payment();
    const IncidenceCell& cell = absence ? d->absences.at(day - 1) : d->payments.at(day - 1);
    // No clock record that day: nothing to correct, and the week is not reloaded.
    if (id == 0)
        return;
    Database& db = d->db ? *d->db : app().db();
    // An empty optional means the text could not be read as a quantity.
    const std::optional<double> quantity = controls.authorised->quantity();
    try {
        if (!quantity) {
            // Told before anything is written; the field goes back to what is stored.
            msgStop(quantitytext::unreadableMessage(controls.authorised->text()));
        } else {
            IncidenceStore store(db);
            // The reason is asked only while asking is on, and AuditTrail decides from the typed
            // quantity against the clock's reported one and the one in force.
            if (d->asksReason && AuditTrail::reasonWanted(*quantity, cell.reported, cell.stored)) {
                const auto answer = MessageService::current().askReason(
                    AuditTrail::reasonQuestion(), QStringLiteral("Motivo del cambio"),
                    AuditTrail::stopAskingCaption());
                // Switching off affects later stores only; the reason typed in this answer is
                // still given to the store.
                if (answer.stopAsking)
                    d->asksReason = false;
                store.setReason(answer.text);
            }
            const QString conceptText = controls.conceptName->text();
            // The loaded correction goes along so the store compares against the correction as it
            // stood when the week was read.
            const auto outcome =
                absence ? store.storeAbsence(d->context, id, conceptText, *quantity, cell.loaded)
                        : store.storePayment(d->context, id, conceptText, *quantity, cell.loaded);
            // The concept's code picks days or hours wording for the outcome's message; an empty
            // message means there is nothing to tell.
            const int code = conceptclass::codeOf(conceptText);
            const QString message =
                store.messageFor(outcome, absence ? conceptclass::isDaysKindAbsence(code)
                                                  : conceptclass::isDaysKindPayment(code));
            if (!message.isEmpty())
                msgStop(message);
        }
    } catch (const std::exception& error) {
        // The error path reloads inside reportAndShowStored, which is why the reload below is
        // skipped.
        reportAndShowStored(error);
        return;
    }
    // Also reached after an unreadable quantity, so the field goes back to the stored value.
    reload();
}

void WeeklyGrid::reportAndShowStored(const std::exception& error)
{
    // The grid goes back to what the database holds; the failure is told once, even when
    // the reload fails for the same reason.
    ErrorHandler::report(error);
    try {
        reload();
    } catch (const std::exception&) {
    }
}

bool WeeklyGrid::asksReason() const
{
    return d->asksReason;
}

void WeeklyGrid::setAsksReason(bool on)
{
    d->asksReason = on;
}

void WeeklyGrid::setHistoryDialogRunner(HistoryRunner runner)
{
    historyRunner() = std::move(runner);
}

void WeeklyGrid::showHistory()
{
    // A code made only of blanks counts as no worker, and nothing is opened.
    if (!d->firstDay.isValid() || d->context.employeeCode.trimmed().isEmpty())
        return;
    Database& db = d->db ? *d->db : app().db();
    HistorialCambios dialog(db, d->context.empresa, d->context.employeeCode, d->firstDay, this);
    if (historyRunner())
        historyRunner()(dialog);
    else
        dialog.exec();
}

void WeeklyGrid::approveWeek()
{
    if (!d->firstDay.isValid() || d->context.employeeCode.trimmed().isEmpty())
        return;
    // Typed values are written first, so the approval works on what the supervisor typed and not
    // on the older figures.
    commitPending();
    Database& db = d->db ? *d->db : app().db();
    ApprovalResult result;
    try {
        // On an exception no outcome message is shown; the error is reported once and the stored
        // week reloaded.
        result = WeekApproval(db).approve(d->context, d->firstDay);
    } catch (const std::exception& error) {
        reportAndShowStored(error);
        return;
    }
    switch (result.kind) {
    case ApprovalResult::Kind::Authorised:
        msgInfo(QStringLiteral("Se autorizaron %1 campos de la semana.").arg(result.fields),
                WeekApproval::actionCaption());
        break;
    case ApprovalResult::Kind::Nothing:
        msgInfo(QStringLiteral("No hay campos de la semana por autorizar."),
                WeekApproval::actionCaption());
        break;
    // Both kinds show the approval's own reason as a stop message.
    case ApprovalResult::Kind::Skipped:
    case ApprovalResult::Kind::Failed:
        msgStop(result.reason, WeekApproval::actionCaption());
        break;
    }
    // Reloaded after every outcome, so the approved quantities appear in the authorised fields.
    reload();
}

void WeeklyGrid::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* approve = menu.addAction(WeekApproval::actionCaption());
    approve->setObjectName(QStringLiteral("actAutorizarSemana"));
    // Only where the authorised fields may be typed in (open period, capture shown).
    approve->setEnabled(d->rows[0]->absence().authorised->isEnabled());
    QAction* history = menu.addAction(HistorialCambios::caption());
    history->setObjectName(QStringLiteral("actHistorial"));
    const bool hasWorker = d->firstDay.isValid() && !d->context.employeeCode.trimmed().isEmpty();
    approve->setEnabled(approve->isEnabled() && hasWorker);
    history->setEnabled(hasWorker);
    // exec blocks until the menu closes and returns the chosen action, or null when the menu is
    // dismissed.
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == approve)
        guard([this] { approveWeek(); })();
    else if (chosen == history)
        guard([this] { showHistory(); })();
}

void WeeklyGrid::clicbtnaus(int day)
{
    IncidenceControls& c = d->rows.at(day - 1)->absence();
    // changedesc calls storeDay directly rather than storeTyped, so the copied value is written
    // even if setValue leaves the field unmodified.
    c.authorised->setValue(d->absences.at(day - 1).reported); // at full precision
    changedesc(day);
}

void WeeklyGrid::clicbtnpag(int day)
{
    IncidenceControls& c = d->rows.at(day - 1)->payment();
    // The same as clicbtnaus for the payment, through changepago.
    c.authorised->setValue(d->payments.at(day - 1).reported); // at full precision
    changepago(day);
}

void WeeklyGrid::CambiaAus(int day)
{
    changeConcept(day, true);
}

void WeeklyGrid::CambiaPag(int day)
{
    changeConcept(day, false);
}

void WeeklyGrid::changeConcept(int day, bool absence)
{
    // No worker or no week shown yet: there is no day to change.
    if (!d->firstDay.isValid() || d->context.employeeCode.trimmed().isEmpty())
        return;
    IncidenceControls& c =
        absence ? d->rows.at(day - 1)->absence() : d->rows.at(day - 1)->payment();
    ConceptChangeInput input;
    // The id is 0 when no payment or absence exists that day; it is passed on as it stands.
    input.nId = absence ? d->aDed[day - 1] : d->aPer[day - 1];
    input.lDescuento = absence;
    input.nDias = c.authorised->text();
    input.dFchr = d->firstDay.addDays(day - 1);
    input.cConr = c.conceptName->text();
    input.SuperV = d->context.supervisor;
    input.empre = d->context.empresa;
    input.codigo = d->context.employeeCode;
    input.payrollType = d->context.payrollType;
    input.operationYear = d->context.operationYear;
    input.periodText = d->context.periodText;
    input.periodStart = d->context.periodStart;
    input.periodClose = d->context.periodClose;
    input.captureCompany = d->context.captureCompany;
    // The dialog gets the correction as loaded, the same one storeDay would compare against.
    input.loaded = (absence ? d->absences : d->payments).at(day - 1).loaded;

    Database& db = d->db ? *d->db : app().db();
    {
        CambiaConcepto dialog(db, input, this);
        if (dialogRunner())
            dialogRunner()(dialog);
        else
            dialog.exec();
    }
    try {
        // Recalculates whether the dialog was saved or cancelled, then reloads so the grid shows
        // the result.
        IncidenceStore(db).recalculate(d->context);
    } catch (const std::exception& error) {
        reportAndShowStored(error);
        return;
    }
    reload();
}

} // namespace quor
