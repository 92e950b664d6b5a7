#include "report_engine/engine/designerwindow.h"

#include "report_engine/engine/engine.h"
#include "report_engine/engine/langres.h"
#include "report_engine/engine/previewdialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace frh {

TemplateHighlighter::TemplateHighlighter(QTextDocument* document) : QSyntaxHighlighter(document)
{
    const auto rule = [&](const char* pattern, QColor color, bool bold = false,
                          bool italic = false) {
        QTextCharFormat format;
        format.setForeground(color);
        if (bold)
            format.setFontWeight(QFont::Bold);
        format.setFontItalic(italic);
        m_rules.push_back({QRegularExpression(QString::fromLatin1(pattern),
                                              QRegularExpression::CaseInsensitiveOption),
                           format});
    };
    rule("^\\s*(report|page|font|query|band|text|line|box|image)\\b", QColor(0, 0, 160), true);
    rule("\\b(title|pageheader|pagefooter|header|data|footer|groupheader|groupfooter|summary)\\b(?="
         "[^=]*$|\\s)",
         QColor(128, 0, 128), true);
    rule("\\b[a-z0-9]+(?==)", QColor(0, 110, 110));
    rule("\"[^\"]*\"", QColor(0, 120, 0));
    rule("\\[[^\\]]*\\]", QColor(160, 0, 0), true);
    rule("^\\s*#.*$", QColor(128, 128, 128), false, true);
}

void TemplateHighlighter::highlightBlock(const QString& text)
{
    for (const Rule& rule : m_rules) {
        auto matches = rule.pattern.globalMatch(text);
        while (matches.hasNext()) {
            const auto match = matches.next();
            setFormat(int(match.capturedStart()), int(match.capturedLength()), rule.format);
        }
    }
}

DesignerWindow::DesignerWindow(Engine& engine, QWidget* parent) : QDialog(parent), m_engine(engine)
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    resize(1240, 820);

    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(QStringLiteral("templateEditor"));
    m_editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_editor->setPlainText(m_engine.templateText());
    new TemplateHighlighter(m_editor->document());

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("fieldTree"));
    m_tree->setHeaderLabel(lang("designer.data", "Datos (doble clic inserta)"));
    fillTree();

    m_preview = new PageView;
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(m_preview);
    scroll->setBackgroundRole(QPalette::Dark);
    m_preview->setZoom(0.6);
    m_previewPage = new QSpinBox(this);
    m_previewPage->setMinimum(1);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("designerStatus"));
    m_status->setWordWrap(true);

    auto* previewBox = new QWidget(this);
    auto* previewLayout = new QVBoxLayout(previewBox);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    auto* pageRow = new QHBoxLayout;
    pageRow->addWidget(new QLabel(lang("designer.preview", "Vista previa, página"), this));
    pageRow->addWidget(m_previewPage);
    pageRow->addStretch();
    previewLayout->addLayout(pageRow);
    previewLayout->addWidget(scroll, 1);

    auto* right = new QSplitter(Qt::Vertical, this);
    right->addWidget(m_tree);
    right->addWidget(previewBox);
    right->setStretchFactor(1, 2);
    auto* main = new QSplitter(Qt::Horizontal, this);
    main->addWidget(m_editor);
    main->addWidget(right);
    main->setStretchFactor(0, 3);
    main->setStretchFactor(1, 2);

    auto* save = new QPushButton(lang("designer.save", "Guardar"), this);
    auto* saveAs = new QPushButton(lang("designer.saveas", "Guardar como..."), this);
    auto* preview = new QPushButton(lang("designer.fullpreview", "Vista previa completa"), this);
    auto* close = new QPushButton(lang("designer.close", "Cerrar"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(saveAs);
    buttons->addWidget(preview);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(main, 1);
    layout->addWidget(m_status);
    layout->addLayout(buttons);

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(700);
    connect(m_timer, &QTimer::timeout, this, [this] { refreshPreview(); });
    // A report that has no file yet counts as changed until it is saved.
    m_savedText = QFileInfo::exists(m_engine.templatePath()) ? m_engine.templateText() : QString();
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        updateTitle();
        m_timer->start();
    });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { insertItem(item); });
    connect(m_previewPage, &QSpinBox::valueChanged, this,
            [this](int page) { m_preview->setPage(page - 1); });
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });
    connect(saveAs, &QPushButton::clicked, this, [this] { this->saveAs(); });
    connect(preview, &QPushButton::clicked, this, [this] {
        QString problem;
        auto report = m_engine.prepareText(m_editor->toPlainText(), &problem);
        if (report) {
            PreviewDialog dialog(m_engine, report, this);
            dialog.exec();
        } else {
            m_engine.messageBox(problem, lang("designer.title", "Diseñador de reportes"), 48);
        }
    });
    connect(close, &QPushButton::clicked, this, &DesignerWindow::reject);
    updateTitle();
    refreshPreview();
}

void DesignerWindow::updateTitle()
{
    setWindowTitle(lang("designer.title", "Diseñador de reportes") + QStringLiteral(" - ") +
                   m_engine.templateName() + (modified() ? QStringLiteral(" *") : QString()));
}

bool DesignerWindow::modified() const
{
    return m_editor->toPlainText() != m_savedText;
}

void DesignerWindow::fillTree()
{
    m_tree->clear();
    for (const QString& name : m_engine.dataSetNames()) {
        auto* dataSet = new QTreeWidgetItem(m_tree, {name});
        for (const QString& field : m_engine.fieldsOf(name)) {
            auto* item = new QTreeWidgetItem(dataSet, {field});
            item->setData(0, Qt::UserRole, QStringLiteral("[%1.%2]").arg(name, field));
        }
        dataSet->setExpanded(true);
    }
    auto* variables = new QTreeWidgetItem(m_tree, {lang("designer.variables", "Variables")});
    for (const QString& name : m_engine.variableNames()) {
        auto* item = new QTreeWidgetItem(variables, {name});
        item->setData(0, Qt::UserRole, QStringLiteral("[%1]").arg(name));
    }
    variables->setExpanded(true);
    auto* special = new QTreeWidgetItem(m_tree, {lang("designer.special", "Especiales")});
    const QList<QPair<QString, QString>> specials = {
        {lang("designer.page", "Página"), QStringLiteral("[PAGE]")},
        {lang("designer.pages", "Total de páginas"), QStringLiteral("[PAGES]")},
        {lang("designer.date", "Fecha"), QStringLiteral("[DATE]")},
        {lang("designer.time", "Hora"), QStringLiteral("[TIME]")},
        {lang("designer.line", "Número de renglón"), QStringLiteral("[LINE]")},
    };
    for (const auto& [label, code] : specials) {
        auto* item = new QTreeWidgetItem(special, {label + QStringLiteral("  ") + code});
        item->setData(0, Qt::UserRole, code);
    }
}

void DesignerWindow::insertItem(QTreeWidgetItem* item)
{
    const QString code = item->data(0, Qt::UserRole).toString();
    if (code.isEmpty())
        return;
    m_editor->insertPlainText(code);
    m_editor->setFocus();
}

void DesignerWindow::refreshPreview()
{
    QString problem;
    auto report = m_engine.prepareText(m_editor->toPlainText(), &problem);
    if (!report) {
        m_status->setStyleSheet(QStringLiteral("color: #b00000;"));
        m_status->setText(problem);
        return;
    }
    m_status->setStyleSheet(QString());
    m_status->setText(
        lang("designer.ok", "Plantilla correcta: %1 página(s).").arg(report->pages.size()));
    m_preview->setReport(report);
    m_previewPage->setMaximum(std::max(1, int(report->pages.size())));
}

bool DesignerWindow::save()
{
    if (m_engine.templatePath().isEmpty())
        return saveAs();
    return writeTemplate(m_engine.templatePath());
}

bool DesignerWindow::saveAs()
{
    QString start = m_engine.templatePath();
    if (start.isEmpty())
        start = QDir::current().filePath(QStringLiteral("FReports/reporte.fr3"));
    const QString path =
        QFileDialog::getSaveFileName(this, lang("designer.saveas", "Guardar como..."), start,
                                     lang("designer.filter", "Plantillas (*.fr3 *.Fr3)"));
    return !path.isEmpty() && writeTemplate(path);
}

bool DesignerWindow::writeTemplate(const QString& path)
{
    const QString text = m_editor->toPlainText();
    // A template that does not parse cannot print: it is saved only when the user says so.
    if (const QString problem = m_engine.templateProblem(text); !problem.isEmpty()) {
        const int answer = m_engine.messageBox(
            problem + QStringLiteral("\n\n") +
                lang("designer.saveInvalid",
                     "La plantilla tiene errores y no se podrá imprimir así. ¿Desea guardarla "
                     "de todos modos?"),
            lang("designer.title", "Diseñador de reportes"), 32);
        if (answer != 6)
            return false;
    }
    m_engine.setTemplateText(text);
    if (!m_engine.saveToFile(path))
        return false; // still modified: nothing was saved
    m_savedText = text;
    updateTitle();
    return true;
}

void DesignerWindow::reject()
{
    if (modified()) {
        const int answer = m_engine.messageBox(
            lang("designer.askSave", "¿Desea guardar los cambios de la plantilla?"),
            lang("designer.title", "Diseñador de reportes"), 32);
        if (answer == 6 && !save())
            return;
    }
    QDialog::reject();
}

} // namespace frh
