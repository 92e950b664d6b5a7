/*
 * Declares the preview widgets: a page view that shares ownership of the prepared report and holds
 * a 0-based page index and a zoom factor, and the dialog that owns the toolbar controls and drives
 * the view.
 */
#pragma once

#include "report_engine/engine/reportbuilder.h"

#include <QDialog>
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;

namespace frh {

class Engine;

// One page of a prepared report at a zoom factor (1 = real size on screen).
class PageView : public QWidget
{
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);
    void setReport(std::shared_ptr<PreparedReport> report);
    void setPage(int page);
    void setZoom(double zoom);
    int page() const { return m_page; }
    double zoom() const { return m_zoom; }
    int pageCount() const { return m_report ? int(m_report->pages.size()) : 0; }
    QSizeF pageSizeMm() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void resizeToPage();
    std::shared_ptr<PreparedReport> m_report;
    // This is a 0-based index, clamped to the report's pages by setPage and setReport.
    int m_page = 0;
    // This is the scale over real size, limited by setZoom to 0.1–5.0.
    double m_zoom = 1.0;
};

// The modal preview: page navigation, zoom, print and export to PDF.
class PreviewDialog : public QDialog
{
    Q_OBJECT
public:
    PreviewDialog(Engine& engine, std::shared_ptr<PreparedReport> report,
                  QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void goTo(int page);
    void applyZoom();
    void printReport();
    void exportPdf();

    Engine& m_engine;
    // The report is shared with the view, so it lives as long as either of them holds it.
    std::shared_ptr<PreparedReport> m_report;
    PageView* m_view = nullptr;
    QScrollArea* m_scroll = nullptr;
    QSpinBox* m_pageBox = nullptr;
    QLabel* m_pageCount = nullptr;
    QComboBox* m_zoomBox = nullptr;
};

} // namespace frh
