#pragma once

#include <QHash>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace frh {

// The template text as the visual designer edits it: bands and the objects inside them, with
// their properties as written. Every line keeps its own text until an edit touches it, so
// comments, blank lines, property order and quoting survive a save. Lines are addressed by ids
// that stay valid while other lines come and go, which the undo commands rely on.
class TemplateDocument : public QObject
{
    Q_OBJECT
public:
    using Id = quint64;
    struct Property
    {
        QString key; // empty for a bare word (the band's kind)
        QString value;
        bool quoted = false;
    };

    explicit TemplateDocument(QObject* parent = nullptr);

    // A new text. Lines that did not change (the same lines before and after the edited
    // part) keep their ids; with ids given, line i takes ids[i] (undo of a text edit).
    void setText(const QString& text, const std::vector<Id>& ids = {});
    QString text() const;
    std::vector<Id> ids() const;
    // Writes a line back as it was (undo of an edit of that line).
    void replaceLine(Id id, const QString& raw);

    // Bands in file order, and the objects of a band in file order.
    std::vector<Id> bands() const;
    std::vector<Id> objects(Id band) const;
    // The band an object line belongs to, 0 when none.
    Id bandOf(Id object) const;
    bool contains(Id id) const;

    QString keyword(Id id) const; // "band", "text", "line", ...
    QString bandKind(Id band) const;
    QString property(Id id, const QString& key) const;
    bool hasProperty(Id id, const QString& key) const;
    // Sets a property (added at the end when absent); an empty value removes it.
    void setProperty(Id id, const QString& key, const QString& value);
    // Properties in written order, without the bare words.
    std::vector<Property> properties(Id id) const;

    // Object rectangle in mm within its band; a line runs from topLeft by (width, height).
    QRectF geometry(Id object) const;
    void setGeometry(Id object, const QRectF& rect);
    double bandHeight(Id band) const;

    // Adds an object line at the end of band (or at position within the band's objects) and
    // returns its id; id reuses a removed line's id (undo of a deletion).
    Id insertObject(Id band, const QString& lineText, int position = -1, Id id = 0);
    // Removes an object; position and lineText say where and what it was.
    void removeObject(Id object, int* position = nullptr, QString* lineText = nullptr);
    QString lineText(Id id) const;
    // Adds a band line after band after's last object (at the end when after is 0) and returns
    // its id; id reuses a removed line's id.
    Id insertBand(Id after, const QString& lineText, Id id = 0);
    // Removes a band line that has no objects left.
    void removeBand(Id band);

    // The text of a new object line: keyword and key=value pairs, values quoted when needed.
    static QString objectLine(const QString& keyword,
                              const std::vector<std::pair<QString, QString>>& properties);
    // A measure as written: at most two decimals, no trailing zeros.
    static QString measure(double mm);

    // Descriptions of fields from the template's comments: "# Datos 1: Dato001 clave, Dato002
    // curso" names Dato001 "clave" in data set "Datos 1". Keys are "dataset.field" lower-case.
    QHash<QString, QString> fieldDescriptions() const;

signals:
    // Any change of the text (edits, undo, a new text).
    void changed();

private:
    struct Line
    {
        Id id = 0;
        QString raw;
        // Parsed form; valid when keyword is not empty.
        QString indent;
        QString keyword;
        std::vector<Property> properties;
        QString trailer; // a comment with the blanks before it
        bool parsed = false;
    };
    static Line parse(const QString& raw);
    static QString compose(const Line& line);
    int indexOf(Id id) const;
    static bool isObjectKeyword(const QString& keyword);
    void edited(int index);

    std::vector<Line> m_lines;
    Id m_nextId = 1;
};

} // namespace frh
