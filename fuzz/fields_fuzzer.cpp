// Number and date fields: the capture's quantity reading, the program's date reading and
// pictures, config.ini numbers and the report engine's value pictures. The input is
// "<text>|<picture>"; its first bytes also serve as a raw number and a raw day.
#include "data/textform.h"
#include "framework/profilefile.h"
#include "fuzz/fuzzcheck.h"
#include "prepayroll/quantitytext.h"
#include "report_engine/engine/expression.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

const char* const Pictures[] = {"",         "#,##0.00", "0",          "0.00",       "dd/mm/yyyy",
                                "dd/mm/yy", "hh:nn",    "upper",      "trim",       "999",
                                "999.99",   "9,999.99", "999,999.99", "#,##0.0000", "yyyy"};

void printEveryWay(const QVariant& value, const QString& picture)
{
    const QString printed = frh::formatValue(value, picture);
    for (const char* known : Pictures)
        frh::formatValue(value, QString::fromLatin1(known));
    bool ok = false;
    const double number = frh::numberOf(value, &ok);
    if (ok && value.typeId() != QMetaType::QString)
        FUZZ_CHECK(number == value.toDouble() || std::isnan(number));
    if (!value.isValid() || value.isNull())
        FUZZ_CHECK(printed.isEmpty());
    quor::displayText(value);
    quor::ToString(value);
    quor::ToString(value, true, 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype bar = input.indexOf(QLatin1Char('|'));
    const QString text = bar < 0 ? input : input.left(bar);
    const QString picture =
        bar < 0 ? QString::fromLatin1(Pictures[size % (sizeof Pictures / sizeof *Pictures)])
                : input.mid(bar + 1);

    // The capture reads a quantity one way: blanks around it never change the reading.
    const std::optional<double> quantity = quor::quantitytext::parse(text);
    if (quantity) {
        FUZZ_CHECK(std::isfinite(*quantity) && *quantity >= 0);
        FUZZ_CHECK(quor::quantitytext::parse(QStringLiteral(" ") + text + QStringLiteral("\t")) ==
                   quantity);
        quor::quantitytext::withinDay(*quantity, false);
    } else {
        FUZZ_CHECK(!quor::quantitytext::unreadableMessage(text).isEmpty());
    }

    const double configNumber = quor::ProfileFile::numberFromText(text);
    FUZZ_CHECK(std::isfinite(configNumber));
    quor::ProfileFile::logicalFromText(text);

    // A date that reads prints as dd/mm/yyyy and reads back as itself.
    const QDate date = quor::parseDate(text);
    if (date.isValid()) {
        const QString shown = quor::formatDate(date);
        FUZZ_CHECK(shown.size() == 10);
        FUZZ_CHECK(quor::parseDate(shown) == date);
        FUZZ_CHECK(quor::DTOS(date).size() == 8);
    } else {
        FUZZ_CHECK(quor::formatDate(date).isEmpty());
    }

    double raw = 0;
    std::memcpy(&raw, data, std::min(size, sizeof raw));
    qint32 rawDay = 0;
    std::memcpy(&rawDay, data, std::min(size, sizeof rawDay));

    for (const double number : {configNumber, quantity.value_or(-1.5), raw}) {
        // Right-aligned in the picture's width, or as many asterisks when it does not fit.
        FUZZ_CHECK(quor::formatPicture(number, picture).size() == picture.size());
        quor::STR(number);
        printEveryWay(number, picture);
    }
    printEveryWay(text, picture);
    printEveryWay(QVariant(int(rawDay)), picture);
    printEveryWay(date, picture);
    const QDate someDay = QDate::fromJulianDay(rawDay);
    printEveryWay(someDay, picture);
    printEveryWay(QDateTime(someDay, QTime(rawDay & 0x17, int(uint(rawDay) >> 8) % 60)), picture);
    printEveryWay(QVariant(), picture);
    printEveryWay(bool(rawDay & 1), picture);
    return 0;
}
