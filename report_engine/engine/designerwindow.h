#pragma once

#include <QDialog>
#include <QRegularExpression>
#include <QSyntaxHighlighter>

class QLabel;
class QPlainTextEdit;
class QSpinBox;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace frh {

class Engine;
class PageView;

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

// The designer: the template text with highlighting, the registered data sets with their
// fields and the variables (double-click inserts), a live preview and save.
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
    void refreshPreview();
    bool save();
    bool saveAs();
    // Saves the editor's text to path (asking first when it does not parse).
    bool writeTemplate(const QString& path);
    void updateTitle();
    bool modified() const;

    Engine& m_engine;
    QPlainTextEdit* m_editor = nullptr;
    QTreeWidget* m_tree = nullptr;
    PageView* m_preview = nullptr;
    QSpinBox* m_previewPage = nullptr;
    QLabel* m_status = nullptr;
    QTimer* m_timer = nullptr;
    QString m_savedText; // the text as last loaded or saved
};

} // namespace frh
