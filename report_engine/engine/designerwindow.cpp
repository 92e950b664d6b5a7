/*
 * The report designer dialog keeps one TemplateDocument editable two ways, on the design canvas
 * and as plain text, beside a field tree, a property inspector and a live preview. Typed text
 * enters the document as an undoable TextCommand after a 400 ms pause, or before any canvas action
 * or tab switch. Document changes are copied back into the editor with its signals blocked. A 700
 * ms single-shot timer re-prepares the report from the editor text and updates the preview and
 * status line. Saving checks the template with the engine, writes it through the engine and marks
 * the undo stack clean, while "modified" means the editor text differs from the last saved text.
 */
#include "report_engine/engine/designerwindow.h"

#include "report_engine/engine/designcanvas.h"
#include "report_engine/engine/engine.h"
#include "report_engine/engine/fieldtree.h"
#include "report_engine/engine/langres.h"
#include "report_engine/engine/previewdialog.h"
#include "report_engine/engine/propertyinspector.h"
#include "report_engine/engine/templatedocument.h"
#include "report_engine/engine/textcommand.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>

namespace frh {

// Colours the template language line by line: each rule pairs a case-insensitive pattern with a
// format, and the rules are applied in the order they are added here.
TemplateHighlighter::TemplateHighlighter(QTextDocument* document) : QSyntaxHighlighter(document)
{
    // Italic is always set explicitly, but the weight is only raised when bold is asked for, so
    // other rules keep the default weight.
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
    // Statement keywords, only when they open the line after optional spaces.
    rule("^\\s*(report|page|font|query|band|text|line|box|image)\\b", QColor(0, 0, 160), true);
    // Band kinds are coloured when followed by whitespace or when no '=' comes later on the line,
    // so in "data=5" the word is left to the property-name rule below.
    rule("\\b(title|pageheader|pagefooter|header|data|footer|groupheader|groupfooter|summary)\\b(?="
         "[^=]*$|\\s)",
         QColor(128, 0, 128), true);
    // Property names: a run of letters or digits directly before '=', as in "dataset=".
    rule("\\b[a-z0-9]+(?==)", QColor(0, 110, 110));
    rule("\"[^\"]*\"", QColor(0, 120, 0));
    rule("\\[[^\\]]*\\]", QColor(160, 0, 0), true);
    // A line starting with '#' is a comment; being the last rule, its grey overrides every earlier
    // colour on that line.
    rule("^\\s*#.*$", QColor(128, 128, 128), false, true);
}

// setFormat replaces the format over its span, so where matches overlap the later rule wins, e.g.
// a bracketed code inside quotes shows in the bracket colour.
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
    resize(1360, 860);

    // The document is loaded before the canvas and inspector are built, because both keep a
    // reference to it.
    m_document = new TemplateDocument(this);
    m_document->setText(m_engine.templateText());
    // One stack serves the canvas, the inspector and the typed-text commands, so undo steps
    // through all of them in a single order.
    m_stack = new QUndoStack(this);

    m_canvas = new DesignCanvas(*m_document, *m_stack, this);
    m_inspector = new PropertyInspector(*m_document, *m_stack, this);

    m_editor = new QPlainTextEdit(this);
    m_editor->setObjectName(QStringLiteral("templateEditor"));
    m_editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_editor->setPlainText(m_document->text());
    // Parented to the editor's text document, the highlighter lives and dies with it.
    new TemplateHighlighter(m_editor->document());

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("designerTabs"));
    m_tabs->addTab(m_canvas, lang("designer.design", "Diseño"));
    m_tabs->addTab(m_editor, lang("designer.text", "Texto (avanzado)"));

    m_tree = new FieldTree(this);
    m_tree->setHeaderLabel(
        lang("designer.data", "Datos (arrastre a una banda o doble clic inserta)"));
    // fillTree reads the document text for data sets with no known fields, so it must run after
    // setText.
    fillTree();

    // Created without a parent; the scroll area takes ownership in setWidget.
    m_preview = new PageView;
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(m_preview);
    scroll->setBackgroundRole(QPalette::Dark);
    m_preview->setZoom(0.45);
    m_previewPage = new QSpinBox(this);
    // Pages are numbered from 1 here; the maximum is set by refreshPreview once a report is
    // prepared.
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

    auto* left = new QSplitter(Qt::Vertical, this);
    left->addWidget(m_tree);
    left->addWidget(m_inspector);
    auto* main = new QSplitter(Qt::Horizontal, this);
    main->addWidget(left);
    main->addWidget(m_tabs);
    main->addWidget(previewBox);
    main->setSizes({280, 700, 380});

    auto* tools = new QToolBar(this);
    tools->setObjectName(QStringLiteral("designerTools"));
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Fixed captions; what would be undone shows in the tool tip.
    auto* undo = new QAction(lang("designer.undo", "Deshacer"), this);
    undo->setObjectName(QStringLiteral("undoAction"));
    undo->setShortcut(QKeySequence::Undo);
    // Disabled until the stack reports something to undo through canUndoChanged.
    undo->setEnabled(false);
    connect(undo, &QAction::triggered, m_stack, &QUndoStack::undo);
    connect(m_stack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(m_stack, &QUndoStack::undoTextChanged, undo,
            [undo](const QString& text) { undo->setToolTip(text); });
    auto* redo = new QAction(lang("designer.redo", "Rehacer"), this);
    redo->setObjectName(QStringLiteral("redoAction"));
    redo->setShortcut(QKeySequence::Redo);
    redo->setEnabled(false);
    connect(redo, &QAction::triggered, m_stack, &QUndoStack::redo);
    connect(m_stack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    connect(m_stack, &QUndoStack::redoTextChanged, redo,
            [redo](const QString& text) { redo->setToolTip(text); });
    tools->addAction(undo);
    tools->addAction(redo);
    tools->addSeparator();
    // Adds a toolbar action with an object name and connects it to the given callable.
    const auto tool = [&](const QString& caption, const char* name, auto slot) {
        QAction* action = tools->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    // Typed text is committed first because a canvas edit triggers documentChanged, which
    // overwrites the editor with the document text and would drop uncommitted typing.
    const auto add = [this](const QString& keyword, const QString& value = {}) {
        takeTypedText();
        m_tabs->setCurrentWidget(m_canvas);
        m_canvas->addObject(keyword, value);
        m_canvas->setFocus();
    };
    tool(lang("designer.addText", "Texto"), "addText", [add] { add(QStringLiteral("text")); });
    // Category rows such as a data set name carry no code in Qt::UserRole, so picking one gives an
    // empty code and only a hint in the status line.
    tool(lang("designer.addField", "Campo"), "addField", [this, add] {
        const QTreeWidgetItem* item = m_tree->currentItem();
        const QString code = item ? item->data(0, Qt::UserRole).toString() : QString();
        if (code.isEmpty()) {
            m_status->setText(lang("designer.pickField",
                                   "Elija primero un campo o una variable en la lista de datos."));
            return;
        }
        add(QStringLiteral("text"), code);
    });
    tool(lang("designer.addLine", "Línea"), "addLine", [add] { add(QStringLiteral("line")); });
    tool(lang("designer.addBox", "Rectángulo"), "addBox", [add] { add(QStringLiteral("box")); });
    tool(lang("designer.addImage", "Imagen"), "addImage", [add] { add(QStringLiteral("image")); });
    tool(lang("designer.addBarcode", "Código de barras"), "addBarcode",
         [add] { add(QStringLiteral("barcode")); });
    auto* bands = new QMenu(this);
    const QStringList kinds = {
        QStringLiteral("title"),       QStringLiteral("pageheader"), QStringLiteral("header"),
        QStringLiteral("groupheader"), QStringLiteral("data"),       QStringLiteral("groupfooter"),
        QStringLiteral("footer"),      QStringLiteral("summary"),    QStringLiteral("pagefooter")};
    // The menu lists the band kinds in page order, from title to page footer.
    for (const QString& kind : kinds)
        connect(bands->addAction(DesignCanvas::bandCaption(kind)), &QAction::triggered, this,
                [this, kind] { addBand(kind); });
    QAction* band = tools->addAction(lang("designer.addBand", "Banda"));
    band->setObjectName(QStringLiteral("addBand"));
    band->setMenu(bands);
    // Clicking the button itself, rather than its menu, adds a data band.
    connect(band, &QAction::triggered, this, [this] { addBand(QStringLiteral("data")); });
    tools->addSeparator();
    tool(lang("designer.delete", "Eliminar"), "deleteObject",
         [this] { m_canvas->deleteSelected(); });
    QAction* snap = tools->addAction(lang("designer.snap", "Ajustar a la cuadrícula"));
    snap->setObjectName(QStringLiteral("snapAction"));
    snap->setCheckable(true);
    snap->setChecked(true);
    // Checked restores a grid step of 1; unchecked sets the step to 0.
    connect(snap, &QAction::toggled, this,
            [this](bool on) { m_canvas->grid().setStep(on ? 1 : 0); });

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
    layout->addWidget(tools);
    layout->addWidget(main, 1);
    layout->addWidget(m_status);
    layout->addLayout(buttons);

    // Each edit restarts this timer, so the preview is rebuilt once, 700 ms after the last change.
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(700);
    connect(m_timer, &QTimer::timeout, this, [this] { refreshPreview(); });
    // Commits the editor text into the document as one undo step after a 400 ms pause in typing.
    m_typing = new QTimer(this);
    m_typing->setSingleShot(true);
    m_typing->setInterval(400);
    connect(m_typing, &QTimer::timeout, this, [this] { takeTypedText(); });
    // A report that has no file yet counts as changed until it is saved.
    m_savedText = QFileInfo::exists(m_engine.templatePath()) ? m_engine.templateText() : QString();
    // The title updates at once because modified() compares the editor text; both timers restart
    // on every keystroke.
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        updateTitle();
        m_typing->start();
        m_timer->start();
    });
    connect(m_document, &TemplateDocument::changed, this, [this] { documentChanged(); });
    connect(m_canvas, &DesignCanvas::selectionChanged, m_inspector, &PropertyInspector::setTarget);
    // Switching tabs commits typed text, so the canvas shows what was typed.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] { takeTypedText(); });
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { insertItem(item); });
    // The spin box counts from 1 and the page view from 0.
    connect(m_previewPage, &QSpinBox::valueChanged, this,
            [this](int page) { m_preview->setPage(page - 1); });
    connect(save, &QPushButton::clicked, this, [this] { this->save(); });
    connect(saveAs, &QPushButton::clicked, this, [this] { this->saveAs(); });
    // The full preview prepares the document text after committing typing, and shows the engine's
    // problem text when preparation fails.
    connect(preview, &QPushButton::clicked, this, [this] {
        takeTypedText();
        QString problem;
        auto report = m_engine.prepareText(m_document->text(), &problem);
        if (report) {
            PreviewDialog dialog(m_engine, report, this);
            dialog.exec();
        } else {
            m_engine.messageBox(problem, lang("designer.title", "Diseñador de reportes"), 48);
        }
    });
    // Closing goes through reject, the same path as Escape, so the unsaved-changes question is
    // always asked.
    connect(close, &QPushButton::clicked, this, &DesignerWindow::reject);
    updateTitle();
    // The first preview is built at once instead of waiting for the timer.
    refreshPreview();
}

void DesignerWindow::addBand(const QString& kind)
{
    takeTypedText();
    m_tabs->setCurrentWidget(m_canvas);
    // The data set of the band at hand, else the first the program gave.
    QString dataSet = m_document->property(m_canvas->currentBand(), QStringLiteral("dataset"));
    // With no data set on the current band, the engine's first data set is used, or "Datos" when
    // the engine lists none.
    if (dataSet.isEmpty())
        dataSet = m_engine.dataSetNames().value(0, QStringLiteral("Datos"));
    // A group breaks on the field picked in the list, else on the data set's first field.
    const QTreeWidgetItem* item = m_tree->currentItem();
    QString condition = item ? item->data(0, Qt::UserRole).toString() : QString();
    // The picked code is kept only when it names a field of this data set; e.g. with dataSet
    // "Ventas", "[ventas.Total]" stays, while a variable "[Usuario]" becomes "[Ventas.<first
    // field>]", or "[LINE]" when the set lists no fields.
    if (!condition.startsWith(u'[' + dataSet + u'.', Qt::CaseInsensitive)) {
        const QStringList fields = m_engine.fieldsOf(dataSet);
        condition = fields.isEmpty() ? QStringLiteral("[LINE]")
                                     : QStringLiteral("[%1.%2]").arg(dataSet, fields.first());
    }
    m_canvas->addBand(kind, dataSet, condition);
    m_canvas->setFocus();
}

void DesignerWindow::takeTypedText()
{
    // Stopping the timer keeps it from committing the same text again later.
    m_typing->stop();
    const QString typed = m_editor->toPlainText();
    // Pushing only on a difference keeps repeated calls from adding empty undo steps; the push
    // applies the text, and documentChanged then finds the editor already equal.
    if (typed != m_document->text())
        m_stack->push(new TextCommand(*m_document, typed));
}

void DesignerWindow::documentChanged()
{
    const QString text = m_document->text();
    if (m_editor->toPlainText() != text) {
        // Blocking signals stops setPlainText from firing textChanged, which would restart the
        // typing timer and push the same text back as a new command.
        const QSignalBlocker quiet(m_editor);
        const int position = m_editor->textCursor().position();
        m_editor->setPlainText(text);
        QTextCursor cursor = m_editor->textCursor();
        // The cursor keeps its character offset, clamped to the new length; e.g. at offset 120 in
        // a text cut to 100 characters it lands at 100.
        cursor.setPosition(std::min(position, int(text.size())));
        m_editor->setTextCursor(cursor);
    }
    updateTitle();
    m_timer->start();
}

void DesignerWindow::updateTitle()
{
    setWindowTitle(lang("designer.title", "Diseñador de reportes") + QStringLiteral(" - ") +
                   m_engine.templateName() + (modified() ? QStringLiteral(" *") : QString()));
}

bool DesignerWindow::modified() const
{
    // Uncommitted typing counts as a change, and undoing back to the saved text clears the star.
    return m_editor->toPlainText() != m_savedText;
}

void DesignerWindow::fillTree()
{
    m_tree->clear();
    const QHash<QString, QString> described = m_document->fieldDescriptions();
    const QString text = m_document->text();
    // "codigo.001": a column the program named, numbered by its position.
    static const QRegularExpression numbered(QStringLiteral("^(.+)\\.(\\d{3})$"));
    for (const QString& name : m_engine.dataSetNames()) {
        auto* dataSet = new QTreeWidgetItem(m_tree, {name});
        QStringList fields = m_engine.fieldsOf(name);
        if (fields.isEmpty()) {
            // A data set the template reads itself: the fields the template already uses.
            const QRegularExpression used(
                QStringLiteral("[\\[(]%1\\.([^\\]|)]+)").arg(QRegularExpression::escape(name)),
                QRegularExpression::CaseInsensitiveOption);
            for (auto it = used.globalMatch(text); it.hasNext();) {
                const QString field = it.next().captured(1).trimmed();
                // Repeated uses collapse case-insensitively, keeping the first spelling seen.
                if (!fields.contains(field, Qt::CaseInsensitive))
                    fields.append(field);
            }
        }
        for (const QString& field : fields) {
            QString label = field;
            // Descriptions are keyed by lower-case "dataset.field"; a description takes precedence
            // over the numbered form, which turns "codigo.001" into "codigo (001)".
            if (const QString about = described.value(name.toLower() + u'.' + field.toLower());
                !about.isEmpty())
                label = QStringLiteral("%1 (%2)").arg(about, field);
            else if (const auto match = numbered.match(field); match.hasMatch())
                label = QStringLiteral("%1 (%2)").arg(match.captured(1), match.captured(2));
            auto* item = new QTreeWidgetItem(dataSet, {label});
            item->setToolTip(0, QStringLiteral("[%1.%2]").arg(name, field));
            // The code in Qt::UserRole is what insertion, the Campo tool and group conditions
            // read; the tool tip shows the same code.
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
        // Special entries show their caption and code together, e.g. "Fecha  [DATE]".
        auto* item = new QTreeWidgetItem(special, {label + QStringLiteral("  ") + code});
        item->setData(0, Qt::UserRole, code);
    }
}

void DesignerWindow::insertItem(QTreeWidgetItem* item)
{
    const QString code = item->data(0, Qt::UserRole).toString();
    // Category rows have no code and are ignored.
    if (code.isEmpty())
        return;
    // On the text tab the code goes in at the cursor and is committed later like any typing;
    // otherwise it becomes a new text object on the canvas.
    if (m_tabs->currentWidget() == m_editor) {
        m_editor->insertPlainText(code);
        m_editor->setFocus();
        return;
    }
    m_canvas->addObject(QStringLiteral("text"), code);
    m_canvas->setFocus();
}

void DesignerWindow::refreshPreview()
{
    QString problem;
    // The editor text is used rather than the document, so the preview follows typing that is not
    // yet committed.
    auto report = m_engine.prepareText(m_editor->toPlainText(), &problem);
    // On failure the status line turns red with the engine's problem and the previous preview
    // stays as it was.
    if (!report) {
        m_status->setStyleSheet(QStringLiteral("color: #b00000;"));
        m_status->setText(problem);
        return;
    }
    m_status->setStyleSheet(QString());
    m_status->setText(
        lang("designer.ok", "Plantilla correcta: %1 página(s).").arg(report->pages.size()));
    m_preview->setReport(report);
    // At least 1, so the spin box keeps a valid range even when the report has no pages.
    m_previewPage->setMaximum(std::max(1, int(report->pages.size())));
}

bool DesignerWindow::save()
{
    // A report without a path is saved through the file dialog.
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
    // A cancelled dialog returns an empty path and counts as not saved.
    return !path.isEmpty() && writeTemplate(path);
}

bool DesignerWindow::writeTemplate(const QString& path)
{
    // The typed text is committed first so the saved text matches what the editor shows.
    takeTypedText();
    const QString text = m_document->text();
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
    // Recording the saved text clears modified(), and setClean marks this undo state as the saved
    // one.
    m_savedText = text;
    m_stack->setClean();
    updateTitle();
    return true;
}

void DesignerWindow::reject()
{
    // Only a changed template triggers the question.
    if (modified()) {
        const int answer = m_engine.messageBox(
            lang("designer.askSave", "¿Desea guardar los cambios de la plantilla?"),
            lang("designer.title", "Diseñador de reportes"), 32);
        // When the answer leads to a save that fails or is cancelled, the dialog stays open; any
        // other outcome closes it.
        if (answer == 6 && !save())
            return;
    }
    QDialog::reject();
}

} // namespace frh
