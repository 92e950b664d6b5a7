#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace frh {

// A barcode or a QR code as dark rectangles in module units, scaled into its frame at paint.
struct BarcodeSymbol
{
    enum class Type { Code128, Code39, Ean13, Qr, DataMatrix, Pdf417 };
    static constexpr int TypeCount = 6;
    static constexpr const char* Names[TypeCount] = {"code128", "code39",     "ean13",
                                                     "qr",      "datamatrix", "pdf417"};

    QSizeF size; // in modules, quiet zone included
    std::vector<QRectF> bars;
    bool keepAspect = false; // a two-dimensional code is not stretched

    // By its name in a template ("code128", "qr" ...); false for an unknown name.
    static bool typeOf(const QString& name, Type* type)
    {
        for (int i = 0; i < TypeCount; ++i)
            if (name.compare(QLatin1String(Names[i]), Qt::CaseInsensitive) == 0) {
                *type = Type(i);
                return true;
            }
        return false;
    }
    static QString nameOf(Type type) { return QLatin1String(Names[int(type)]); }
    static QString names() // for messages: "code128, code39, ..."
    {
        QString all;
        for (int i = 0; i < TypeCount; ++i)
            all += (i ? QStringLiteral(", ") : QString()) + QLatin1String(Names[i]);
        return all;
    }

    // Encodes data through the packaged encoders (zint for bars, libqrencode for QR); an
    // empty symbol with problem when the data cannot be written in that code.
    static BarcodeSymbol encode(Type type, const QString& data, QString* problem);
};

} // namespace frh
