/*
 * Provides the on-screen preview. PageView paints one page of a shared prepared report on a white
 * sheet with a drop shadow, scaled by a zoom factor, and PreviewDialog wraps it in a scroll area
 * under a toolbar. Navigation buttons, the page spin box and the keyboard all go through goTo,
 * which clamps the page through the view and keeps the spin box in step. The zoom box goes through
 * applyZoom, which turns the two fit modes into a factor from the viewport size. Printing and PDF
 * export are handed to the engine.
 */
#include "report_engine/engine/previewdialog.h"

#include "report_engine/engine/engine.h"
#include "report_engine/engine/langres.h"
#include "report_engine/engine/pagerenderer.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace frh {

PageView::PageView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(false);
}

void PageView::setReport(std::shared_ptr<PreparedReport> report)
{
    m_report = std::move(report);
    // The current page is kept but clamped to the new report, becoming 0 when the report has no
    // pages.
    m_page = std::clamp(m_page, 0, std::max(0, pageCount() - 1));
    resizeToPage();
    update();
}

void PageView::setPage(int page)
{
    m_page = std::clamp(page, 0, std::max(0, pageCount() - 1));
    update();
}

void PageView::setZoom(double zoom)
{
    // The factor is limited to 0.1–5.0, so the fit modes still give a bounded size on very small
    // or very large viewports.
    m_zoom = std::clamp(zoom, 0.1, 5.0);
    resizeToPage();
    update();
}

QSizeF PageView::pageSizeMm() const
{
    // Without a report a fixed fallback size is used, so the widget still has dimensions.
    return m_report ? m_report->layout->pageSizeMm() : QSizeF(216, 279);
}

void PageView::resizeToPage()
{
    const double mm = logicalDpiX() / 25.4 * m_zoom;
    const QSizeF size = pageSizeMm() * mm;
    // The extra 20 pixels hold the 10-pixel border around the sheet and its shadow: a 216 mm page
    // at 96 dpi and zoom 1 gives a widget 836 pixels wide.
    setFixedSize(int(size.width()) + 20, int(size.height()) + 20);
}

void PageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    if (!m_report)
        return;
    // mm is not multiplied by the zoom here because the painter's scale applies it, so the
    // renderer works at real size.
    const double mm = logicalDpiX() / 25.4;
    const QSizeF page = pageSizeMm() * mm * m_zoom;
    painter.fillRect(QRectF(12, 12, page.width(), page.height()), QColor(80, 80, 80)); // shadow
    painter.fillRect(QRectF(10, 10, page.width(), page.height()), Qt::white);
    painter.translate(10, 10);
    painter.scale(m_zoom, m_zoom);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A new renderer is made for each repaint, so its font cache lasts only for that paint.
    PageRenderer(*m_report).paint(painter, m_page, mm);
}

PreviewDialog::PreviewDialog(Engine& engine, std::shared_ptr<PreparedReport> report,
                             QWidget* parent)
    : QDialog(parent), m_engine(engine), m_report(std::move(report))
{
    // The caller's title is used first, then the template's own title, then the template's name.
    const QString title = !m_engine.title.isEmpty()            ? m_engine.title
                          : !m_report->layout->title.isEmpty() ? m_report->layout->title
                                                               : m_engine.templateName();
    setWindowTitle(lang("preview.title", "Vista previa") + QStringLiteral(" - ") + title);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    resize(980, 760);

    auto* bar = new QHBoxLayout;
    const auto button = [&](const char* id, const char* text, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(this);
        b->setText(lang(id, text));
        b->setToolTip(lang(id, text));
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        bar->addWidget(b);
        return b;
    };
    QToolButton* print = button("preview.print", "Imprimir", QStyle::SP_DialogSaveButton);
    QToolButton* pdf = button("preview.pdf", "Exportar a PDF", QStyle::SP_DriveFDIcon);
    bar->addSpacing(16);
    QToolButton* first = button("preview.first", "Primera", QStyle::SP_MediaSkipBackward);
    QToolButton* previous = button("preview.previous", "Anterior", QStyle::SP_MediaSeekBackward);
    m_pageBox = new QSpinBox(this);
    // The spin box keeps a minimum of 1, even for a report with no pages.
    m_pageBox->setRange(1, std::max(1, int(m_report->pages.size())));
    m_pageCount = new QLabel(
        lang("preview.of", "de") + QStringLiteral(" %1").arg(m_report->pages.size()), this);
    bar->addWidget(new QLabel(lang("preview.page", "Página"), this));
    bar->addWidget(m_pageBox);
    bar->addWidget(m_pageCount);
    QToolButton* next = button("preview.next", "Siguiente", QStyle::SP_MediaSeekForward);
    QToolButton* last = button("preview.last", "Última", QStyle::SP_MediaSkipForward);
    bar->addSpacing(16);
    bar->addWidget(new QLabel(lang("preview.zoom", "Zoom"), this));
    m_zoomBox = new QComboBox(this);
    // Negative data marks the two fit modes that applyZoom computes; the other entries carry the
    // factor itself, from 0.5 to 2.0.
    m_zoomBox->addItem(lang("preview.pagewidth", "Ancho de página"), -1.0);
    m_zoomBox->addItem(lang("preview.wholepage", "Página completa"), -2.0);
    for (int percent : {50, 75, 100, 125, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent / 100.0);
    bar->addWidget(m_zoomBox);
    bar->addStretch();
    auto* close = new QPushButton(lang("preview.close", "Cerrar"), this);
    bar->addWidget(close);

    // The view is created without a parent; the scroll area takes it over through setWidget.
    m_view = new PageView;
    m_view->setReport(m_report);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);

    connect(first, &QToolButton::clicked, this, [this] { goTo(0); });
    connect(previous, &QToolButton::clicked, this, [this] { goTo(m_view->page() - 1); });
    connect(next, &QToolButton::clicked, this, [this] { goTo(m_view->page() + 1); });
    connect(last, &QToolButton::clicked, this, [this] { goTo(m_view->pageCount() - 1); });
    // The spin box shows 1-based numbers, while the view works with 0-based indexes.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int page) { goTo(page - 1); });
    connect(m_zoomBox, &QComboBox::currentIndexChanged, this, [this] { applyZoom(); });
    connect(print, &QToolButton::clicked, this, [this] { printReport(); });
    connect(pdf, &QToolButton::clicked, this, [this] { exportPdf(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // This selects the page-width mode; the queued call below recomputes the zoom once the
    // viewport has its real size.
    m_zoomBox->setCurrentIndex(0);
    // The viewport has its size only once the dialog is shown.
    QTimer::singleShot(0, this, [this] { applyZoom(); });
}

void PreviewDialog::goTo(int page)
{
    m_view->setPage(page);
    // Blocking the spin box's signals keeps setValue from calling goTo again through valueChanged.
    const QSignalBlocker block(m_pageBox);
    // The value shown is the view's clamped page, so an out-of-range request shows the page that
    // was actually reached.
    m_pageBox->setValue(m_view->page() + 1);
    // Each page change scrolls back to the top of the sheet.
    m_scroll->verticalScrollBar()->setValue(0);
}

void PreviewDialog::applyZoom()
{
    double zoom = m_zoomBox->currentData().toDouble();
    const double mm = m_view->logicalDpiX() / 25.4;
    const QSizeF page = m_view->pageSizeMm() * mm;
    // The 30-pixel allowance keeps the sheet, with its border and shadow, inside the viewport.
    const QSize room = m_scroll->viewport()->size() - QSize(30, 30);
    if (zoom == -1.0)
        zoom = room.width() / page.width();
    else if (zoom == -2.0)
        zoom = std::min(room.width() / page.width(), room.height() / page.height());
    m_view->setZoom(zoom);
}

// Page Up and Page Down step through the report, and Home and End jump to its ends; every other
// key keeps the dialog's default handling.
void PreviewDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        goTo(m_view->page() + 1);
        break;
    case Qt::Key_PageUp:
        goTo(m_view->page() - 1);
        break;
    case Qt::Key_Home:
        goTo(0);
        break;
    case Qt::Key_End:
        goTo(m_view->pageCount() - 1);
        break;
    default:
        QDialog::keyPressEvent(event);
    }
}

void PreviewDialog::printReport()
{
    m_engine.printReport(*m_report, true);
}

void PreviewDialog::exportPdf()
{
    QString name = m_engine.templateName();
    name = QFileInfo(name).completeBaseName();
    // Template names that are empty or start with a parenthesis fall back to a fixed default file
    // name.
    if (name.isEmpty() || name.startsWith(u'('))
        name = QStringLiteral("reporte");
    // PDF first, as the button says; the same choices as the program's own export.
    QString chosen;
    // The filter the user picked is passed to exportPath together with the chosen file name; an
    // empty resulting path stops the export.
    const QString path = Engine::exportPath(
        QFileDialog::getSaveFileName(this, lang("preview.pdf", "Exportar a PDF"),
                                     QDir::home().filePath(name + QStringLiteral(".pdf")),
                                     Engine::exportFilters(), &chosen),
        chosen);
    if (path.isEmpty())
        return;
    QString problem;
    // A failure is shown to the user with the problem text the export returned.
    if (!Engine::writeExport(*m_report, path, &problem))
        m_engine.messageBox(problem, lang("preview.pdf", "Exportar a PDF"), 16);
}

} // namespace frh
