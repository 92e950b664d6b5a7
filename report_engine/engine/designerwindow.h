#pragma once

#include <QDialog>
#include <QRegularExpression>
#include <QSyntaxHighlighter>

class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QTimer;
class QTreeWidgetItem;
class QUndoStack;

namespace frh {

class DesignCanvas;
class Engine;
class FieldTree;
class PageView;
class PropertyInspector;
class TemplateDocument;

// Colours the template text: keywords, band kinds, properties, quoted values, [fields].
class TemplateHighlighter : public QSyntaxHighlighter
{
public:
    explicit TemplateHighlighter(QTextDocument* document);

protected:
    void highlightBlock(const QString& text) override;

private:
    struct Rule
    {
        QRegularExpression pattern;
        QTextCharFormat format;
    };
    std::vector<Rule> m_rules;
};

// The designer: the bands and objects drawn on the page (the visual view) and the template
// text with highlighting (the advanced view), both showing one document with one undo stack;
// the registered data sets with their fields and the variables (drag onto a band, or
// double-click to insert), the selected object's properties, a live preview and save.
class DesignerWindow : public QDialog
{
    Q_OBJECT
public:
    explicit DesignerWindow(Engine& engine, QWidget* parent = nullptr);

protected:
    void reject() override;

private:
    void fillTree();
    void insertItem(QTreeWidgetItem* item);
    // Brings an edit typed in the text view into the document (one undo step).
    void takeTypedText();
    void addBand(const QString& kind);
    void documentChanged();
    void refreshPreview();
    bool save();
    bool saveAs();
    // Saves the editor's text to path (asking first when it does not parse).
    bool writeTemplate(const QString& path);
    void updateTitle();
    bool modified() const;

    Engine& m_engine;
    TemplateDocument* m_document = nullptr;
    QUndoStack* m_stack = nullptr;
    DesignCanvas* m_canvas = nullptr;
    PropertyInspector* m_inspector = nullptr;
    QTabWidget* m_tabs = nullptr;
    QPlainTextEdit* m_editor = nullptr;
    FieldTree* m_tree = nullptr;
    QTimer* m_typing = nullptr;
    PageView* m_preview = nullptr;
    QSpinBox* m_previewPage = nullptr;
    QLabel* m_status = nullptr;
    QTimer* m_timer = nullptr;
    QString m_savedText; // the text as last loaded or saved
};

} // namespace frh
