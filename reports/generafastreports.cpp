/*
 * Turns rows or recordsets into user data sets of the report engine and runs one report through a
 * frReportManager. GeneraFastReports finds the template and registers the data through
 * AssignDataArray, either directly or via AssignDataSource and copyRecordset. It then passes the
 * variables, hands the manager to the current presenter, and finally clears and destroys the
 * engine. The data-set callbacks share a copy of the rows and a cursor through shared pointers, so
 * the data lives as long as the engine keeps the callbacks. The presenter sits in one
 * function-local slot shared by every call, and an empty slot means the preview or designer
 * windows.
 */
#include "reports/generafastreports.h"

#include "framework/messageservice.h"
#include "report_engine/hostservices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <memory>

namespace quor {

namespace {

// Function-local static, built on first use; setReportPresenter writes it and reportPresenter
// reads it.
ReportPresenter& presenterSlot()
{
    static ReportPresenter presenter;
    return presenter;
}

// The default presenter opens the designer when design is true, else the preview with argument 0.
void showWindows(frReportManager& manager, bool design)
{
    if (design)
        manager.DesignReport();
    else
        manager.ShowReport(0);
}

// The two public values templates may read; nRegistros goes when the report has been shown.
class PublicReportValues
{
public:
    // Both values start as false for every report. Only nRegistros is released by the destructor,
    // so it goes on every exit from GeneraFastReports, early returns and exceptions included.
    PublicReportValues()
    {
        ReportHost::setPublic(QStringLiteral("nValueRelation"), false);
        ReportHost::setPublic(QStringLiteral("nRegistros"), false);
    }
    ~PublicReportValues() { ReportHost::releasePublic(QStringLiteral("nRegistros")); }
};

// Zero-pads to three digits, e.g. 7 gives "007" and 12 gives "012". The value callback reads these
// three digits back off the field name.
QString threeDigits(int position)
{
    return QStringLiteral("%1").arg(position, 3, 10, QLatin1Char('0'));
}

} // namespace

void setReportPresenter(ReportPresenter presenter)
{
    presenterSlot() = std::move(presenter);
}

ReportPresenter reportPresenter()
{
    // An empty slot falls back to showWindows, so setReportPresenter({}) brings the windows back.
    return presenterSlot() ? presenterSlot() : ReportPresenter(&showWindows);
}

// Example: report "Cursos.fr3" is first looked for as <working folder>/FReports/Cursos.fr3, then
// under the program's folder. When neither exists the working-folder path is returned, which is
// also where a newly designed template is pointed.
QString reportTemplatePath(const QString& report)
{
    const QString relative = QStringLiteral("FReports/") + report;
    const QString inWorkingDir = QDir::current().absoluteFilePath(relative);
    if (QFileInfo::exists(inWorkingDir))
        return inWorkingDir;
    const QString besideProgram =
        QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(relative);
    if (QFileInfo::exists(besideProgram))
        return besideProgram;
    return inWorkingDir;
}

QString ChangeUpper(const QString& text, std::optional<bool> mode)
{
    QString out;
    out.reserve(text.size());
    // Set by a blank and cleared by the next non-blank, so only the letter right after a blank
    // counts as a word start. Trace for "AB CD": without mode "ab cd", with false "Ab cd", with
    // true "Ab Cd".
    bool afterBlank = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u' ') {
            out += c;
            afterBlank = true;
            continue;
        }
        if (!mode)
            out += c.toLower();
        else if (i == 0 || (afterBlank && *mode))
            out += c.toUpper();
        else
            out += c.toLower();
        afterBlank = false;
    }
    return out;
}

QVariant AdoValType(const Field& field)
{
    // Non-null values pass through untouched. Only nulls get a typed empty, so a template's number
    // and text fields of those column types never see a null.
    if (!field.isNull())
        return field.value();
    switch (field.type()) {
    case ColumnType::Integer:
    case ColumnType::Decimal:
        return 0;
    case ColumnType::Text:
        return QString(QLatin1String(""));
    case ColumnType::Date:
    case ColumnType::DateTime:
        return QVariant(QDate());
    default:
        return {};
    }
}

QString dataArrayFieldList(const ReportRows& rows, const QStringList& names)
{
    QString list;
    // Without names the field count comes from the first row: three values give
    // "Dato001;Dato002;Dato003;", and no rows give an empty list.
    if (names.isEmpty()) {
        if (!rows.isEmpty())
            for (int i = 1; i <= rows.first().size(); ++i)
                list += QStringLiteral("Dato") + threeDigits(i) + u';';
        return list;
    }
    // With names, each one gets its 1-based position: ["codigo", "nombre"] gives
    // "codigo.001;nombre.002;".
    for (int i = 0; i < names.size(); ++i)
        list += names.at(i) + u'.' + threeDigits(i + 1) + u';';
    return list;
}

bool AssignDataArray(frReportManager& manager, const ReportRows& rows, const QStringList& names,
                     const QString& dataSetName)
{
    // The rows and the cursor live in the callbacks until the engine drops the data set.
    auto data = std::make_shared<const ReportRows>(rows);
    // The cursor is 1-based: position 1 is the first row and any position past the last row is end
    // of data. goTop, skip and skipBack only move it; the value callback does the range check.
    auto cursor = std::make_shared<int>(1);
    const ReportCallback goTop = [cursor](const QVariantList&) {
        *cursor = 1;
        return QVariant();
    };
    const ReportCallback skip = [cursor](const QVariantList&) {
        ++*cursor;
        return QVariant();
    };
    const ReportCallback skipBack = [cursor](const QVariantList&) {
        --*cursor;
        return QVariant();
    };
    // End of data once the cursor passes the last row, so an empty row list is at its end from the
    // start.
    const ReportCallback eof = [cursor, data](const QVariantList&) {
        return QVariant(*cursor > data->size());
    };
    const ReportCallback value = [cursor, data](const QVariantList& args) -> QVariant {
        const QString field = args.value(0).toString();
        // The column comes from the last three characters of the field name: "codigo.007" and
        // "Dato007" both read column 7, i.e. row index 6. An out-of-range cursor or column gives a
        // null value.
        const int column = field.right(3).toInt();
        if (*cursor < 1 || *cursor > data->size())
            return {};
        const QVariantList& row = data->at(*cursor - 1);
        return column >= 1 && column <= row.size() ? row.at(column - 1) : QVariant();
    };
    // An empty data-set name falls back to "Datos".
    manager.SetUserDataSet(dataSetName.isEmpty() ? QStringLiteral("Datos") : dataSetName,
                           dataArrayFieldList(rows, names), goTop, skip, skipBack, eof, value);
    return true;
}

// Both lists are cleared first. Rows hold one value per field, with nulls replaced by AdoValType.
// Names come from the first record only and are lower-cased by ChangeUpper without mode, so
// "Codigo" becomes "codigo".
void copyRecordset(Recordset& recordset, ReportRows& rows, QStringList& names)
{
    rows.clear();
    names.clear();
    // From the first record even when the caller has already walked it.
    recordset.moveFirst();
    bool firstRecord = true;
    while (!recordset.eof()) {
        QVariantList row;
        row.reserve(recordset.fieldCount());
        for (int i = 0; i < recordset.fieldCount(); ++i) {
            const Field field = recordset.field(i);
            if (firstRecord)
                names.append(ChangeUpper(field.name()));
            row.append(AdoValType(field));
        }
        rows.append(row);
        firstRecord = false;
        recordset.moveNext();
    }
    // Without records the columns still name the fields, so that a template that lists the
    // data set finds them and prints nothing.
    if (firstRecord)
        for (const QString& column : recordset.columns())
            names.append(ChangeUpper(column));
}

bool AssignArrayDataSource(frReportManager& manager, const QList<NamedRecordset>& pairs)
{
    // Each pair becomes its own data set under its name. A pair without a recordset still
    // registers its name, with no fields and no rows. The recordsets are not closed here.
    for (const NamedRecordset& pair : pairs) {
        ReportRows rows;
        QStringList names;
        if (pair.recordset)
            copyRecordset(*pair.recordset, rows, names);
        AssignDataArray(manager, rows, names, pair.name);
    }
    return true;
}

bool AssignDataSource(frReportManager& manager, const ReportSource& source)
{
    // Named pairs win over the single recordset when both are set.
    if (!source.pairs.isEmpty())
        return AssignArrayDataSource(manager, source.pairs);
    if (source.recordset) {
        ReportRows rows;
        QStringList names;
        copyRecordset(*source.recordset, rows, names);
        // Only the single recordset is closed, right after its copy. The data set then reads the
        // copy under the default name "Datos".
        source.recordset->close();
        AssignDataArray(manager, rows, names);
    }
    return true;
}

bool GeneraFastReports(const QString& report, const ReportRows& rows, const ReportSource& source,
                       bool design, const GeneralVariables& variables, const QString& filterFlag,
                       const QString& object, const QString& key, const QString& connection)
{
    const QString path = reportTemplatePath(report);
    // Created before any return, so that nRegistros is released on every path.
    PublicReportValues publicValues;
    const bool exists = QFileInfo::exists(path);
    // A missing template is asked about before the engine is created. No ends here with false; Yes
    // forces design mode.
    if (!exists) {
        if (!msgYesNo(QStringLiteral("¿ No Existe el reporte, desea crear uno nuevo ?"),
                      QStringLiteral("Seleccione"))) {
            msgStop(QStringLiteral("Proceso Cancelado"), QStringLiteral("Atencion"));
            return false;
        }
        design = true;
    }

    frReportManager manager;
    manager.New();
    manager.LoadLangRes(QStringLiteral("spanish.xml"));

    // A filtered report reads its rows through the template's own query: it needs no data.
    const bool filtered = filterFlag == QLatin1String("S");
    // Data precedence: plain rows (as "Datos 1" with Dato fields) come before the source. When
    // neither is given, only a filtered report goes on; otherwise the engine is destroyed and
    // false is returned.
    if (!rows.isEmpty()) {
        AssignDataArray(manager, rows, {}, QStringLiteral("Datos 1"));
    } else if (!source.isEmpty()) {
        AssignDataSource(manager, source);
    } else if (!filtered) {
        msgStop(QStringLiteral("No paso datos a imprimir"), QStringLiteral("Proceso cancelado"));
        manager.DestroyFR();
        return false;
    }

    // A new template has no file to load. When the engine exports SetFileName, it is given the
    // target path instead.
    if (exists)
        manager.LoadFromFile(path);
    else if (manager.hasEntry(QStringLiteral("SetFileName")))
        manager.call(QStringLiteral("SetFileName"),
                     {path}); // the designer saves the new report there

    if (filtered) {
        // Example: key "42" sets the filter "llave=42" on the named object, which narrows the
        // template's own query to the rows staged under that key.
        const QString filter = QStringLiteral("llave=") + key;
        manager.SetProperty(object, QStringLiteral("filter"), filter);
        manager.SetADOConnectStr(QStringLiteral("ADODatabase1"), connection);
        manager.SetProperty(object, QStringLiteral("filter"), filter);
    }

    // Variables are added in list order. String values are trimmed and put in single quotes, so "
    // ABC " arrives as 'ABC'; numbers and other types pass unchanged.
    for (const GeneralVariable& variable : variables) {
        QVariant value = variable.value;
        if (value.typeId() == QMetaType::QString)
            value = QStringLiteral("'") + value.toString().trimmed() + QStringLiteral("'");
        manager.AddVariable(QStringLiteral("Quor"), variable.name, value);
    }

    // Whichever presenter is current, the windows or a replacement, runs while the data sets are
    // registered. The manager is torn down only after it returns.
    reportPresenter()(manager, design);

    manager.ClearDataSets();
    manager.DestroyFR();
    return true;
}

} // namespace quor
