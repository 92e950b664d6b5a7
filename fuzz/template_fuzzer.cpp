// Report templates: any text through the reader; a template that reads is built over small
// data sets for every data set it names and its first pages are painted.
#include "fuzz/fuzzcheck.h"
#include "report_engine/engine/datasets.h"
#include "report_engine/engine/pagerenderer.h"
#include "report_engine/engine/reportbuilder.h"
#include "report_engine/engine/reporttemplate.h"

#include <QDate>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdint>

using namespace frh;

namespace {

// Three rows of mixed values: text, whole and decimal numbers, dates, nulls and a key
// that repeats, so that groups and master-detail links have something to match.
class FuzzRows final : public DataSet
{
public:
    FuzzRows(const QString& name, const QStringList& named)
    {
        m_name = name;
        QStringList fields = named;
        for (int i = 1; i <= 12; ++i)
            fields.append(QStringLiteral("Dato%1").arg(i, 3, 10, QLatin1Char('0')));
        fields << QStringLiteral("a") << QStringLiteral("b") << QStringLiteral("n")
               << QStringLiteral("clave");
        fields.removeDuplicates();
        setFields(fields);
    }
    bool first() override
    {
        m_row = 0;
        return true;
    }
    bool next() override
    {
        ++m_row;
        return true;
    }
    bool eof(bool& atEnd) override
    {
        atEnd = m_row >= 3;
        return true;
    }
    bool value(int field, QVariant& out) override
    {
        if (m_row >= 3)
            return false;
        switch (field % 6) {
        case 0:
            out = QStringLiteral("Texto %1 ñ").arg(m_row);
            break;
        case 1:
            out = m_row * 7 - 3;
            break;
        case 2:
            out = m_row * 1234.567 - 10;
            break;
        case 3:
            out = QDate(2024, 1, 31).addDays(m_row);
            break;
        case 4:
            out = QVariant();
            break;
        default:
            out = m_row / 2;
            break;
        }
        return true;
    }

private:
    int m_row = 0;
};

// The logo the templates name through a variable; other pictures are looked up in the
// working folder, which the target leaves alone (libFuzzer's paths are relative to it).
QString logoPath()
{
    static QTemporaryDir folder;
    FUZZ_CHECK(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("logo.png"));
    QImage logo(4, 4, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    FUZZ_CHECK(logo.save(path));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::ensureGuiApplication();
    static const QString logo = logoPath();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // An image path may name any file; device files would block or never end.
    if (text.contains(QLatin1String("/dev")) || text.contains(QLatin1String("/proc")) ||
        text.contains(QLatin1String("/sys")))
        return 0;

    std::vector<TemplateError> errors;
    const std::shared_ptr<ReportTemplate> layout = parseTemplate(text, errors);
    for (const TemplateError& error : errors)
        FUZZ_CHECK(!error.problem.isEmpty() && error.line >= 0);
    if (!layout || !errors.empty())
        return 0;

    // Every data set the template names, with the fields its texts name ("Datos.codigo.007"
    // may be field "codigo.007" of "Datos").
    QStringList names;
    for (const Band& band : layout->bands)
        names << band.dataSet << band.master;
    for (const QueryDeclaration& query : layout->queries)
        names << query.name;
    names.removeAll(QString());
    QStringList referenced;
    const auto collect = [&](const TextTemplate& text) {
        for (const Expression& e : text.expressions)
            referenced << e.name.trimmed();
    };
    for (const Band& band : layout->bands) {
        collect(band.condition);
        for (const Element& element : band.elements)
            collect(element.value);
    }
    std::vector<std::unique_ptr<FuzzRows>> rows;
    QHash<QString, DataSet*> dataSets;
    for (const QString& name : names) {
        if (dataSets.contains(name.toLower()))
            continue;
        QStringList fields;
        for (const QString& field : referenced)
            if (field.startsWith(name + QLatin1Char('.'), Qt::CaseInsensitive))
                fields << field.mid(name.size() + 1);
        rows.push_back(std::make_unique<FuzzRows>(name, fields));
        dataSets.insert(name.toLower(), rows.back().get());
    }
    const QHash<QString, QVariant> variables = {
        {QStringLiteral("TITULO"), QStringLiteral("Informe de prueba")},
        {QStringLiteral("NOMBRE.EMPRESA"), QStringLiteral("Empresa, S.A.")},
        {QStringLiteral("LOGOTIPO.EMPRESA"), logo},
        {QStringLiteral("EMPRESA"), 1},
        {QStringLiteral("FECHA"), QDate(2024, 2, 29)}};

    ReportBuilder builder(layout, dataSets, variables);
    const std::shared_ptr<PreparedReport> report = builder.build();
    if (!report) {
        FUZZ_CHECK(!builder.hostFailed());
        FUZZ_CHECK(!builder.error().problem.isEmpty());
        return 0;
    }
    report->layout = layout;
    FUZZ_CHECK(!report->pages.empty());

    // A quarter of a dot per millimetre: every item is laid out and drawn, cheaply.
    PageRenderer renderer(*report);
    QImage page(64, 80, QImage::Format_ARGB32_Premultiplied);
    for (int i = 0; i < std::min(int(report->pages.size()), 3); ++i) {
        page.fill(Qt::white);
        QPainter painter(&page);
        renderer.paint(painter, i, 0.25);
    }
    renderer.pageLayout();
    return 0;
}
