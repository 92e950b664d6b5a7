#include "report_engine/engine/barcodesymbol.h"

#include <algorithm>
#include <memory>
#include <qrencode.h>
#include <zint.h>

namespace frh {

namespace {

// zint's symbology for each type, in the order of BarcodeSymbol::Type (QR goes to libqrencode).
constexpr int Symbologies[BarcodeSymbol::TypeCount] = {
    BARCODE_CODE128, BARCODE_CODE39, BARCODE_EANX, 0, BARCODE_DATAMATRIX, BARCODE_PDF417};

// QR codes need four modules of white around them to be read.
constexpr int QrQuietZone = 4;

BarcodeSymbol qrCode(const QByteArray& data, QString* problem)
{
    BarcodeSymbol symbol;
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(data.size()), reinterpret_cast<const unsigned char*>(data.data()), 0,
                          QR_ECLEVEL_M),
        &QRcode_free);
    if (!code) {
        *problem = QStringLiteral("el texto no cabe en un código QR (%1 bytes)").arg(data.size());
        return symbol;
    }
    const int width = code->width;
    symbol.keepAspect = true;
    symbol.size = QSizeF(width + 2 * QrQuietZone, width + 2 * QrQuietZone);
    // One rectangle per run of dark modules in a row.
    for (int y = 0; y < width; ++y) {
        int x = 0;
        while (x < width) {
            if (!(code->data[y * width + x] & 1)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && (code->data[y * width + x] & 1))
                ++x;
            symbol.bars.emplace_back(start + QrQuietZone, y + QrQuietZone, x - start, 1);
        }
    }
    return symbol;
}

BarcodeSymbol zintCode(int symbology, bool keepAspect, const QByteArray& data, QString* problem,
                       int whitespace)
{
    BarcodeSymbol symbol;
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> code(ZBarcode_Create(),
                                                                  &ZBarcode_Delete);
    code->symbology = symbology;
    code->input_mode = UNICODE_MODE;
    code->show_hrt = 0; // the engine prints the text itself, in the report's font
    // White margins in modules, which scanners need to find the code.
    code->whitespace_width = whitespace;
    code->whitespace_height = keepAspect ? whitespace : 0;
    // Text beyond ASCII is marked as UTF-8 (ECI 26), or readers guess another code page.
    if (symbology == BARCODE_QRCODE &&
        std::any_of(data.begin(), data.end(), [](char c) { return c & 0x80; }))
        code->eci = 26;
    int result = ZBarcode_Encode(code.get(), reinterpret_cast<const unsigned char*>(data.data()),
                                 int(data.size()));
    if (result < ZINT_ERROR)
        result = ZBarcode_Buffer_Vector(code.get(), 0);
    if (result >= ZINT_ERROR || !code->vector) {
        *problem = QString::fromUtf8(code->errtxt);
        return symbol;
    }
    symbol.keepAspect = keepAspect;
    symbol.size = QSizeF(code->vector->width, code->vector->height);
    for (const zint_vector_rect* r = code->vector->rectangles; r; r = r->next)
        symbol.bars.emplace_back(r->x, r->y, r->width, r->height);
    return symbol;
}

} // namespace

BarcodeSymbol BarcodeSymbol::encode(Type type, const QString& data, QString* problem)
{
    problem->clear();
    const QByteArray bytes = data.toUtf8();
    if (bytes.isEmpty()) {
        *problem = QStringLiteral("no hay nada que codificar");
        return {};
    }
    // libqrencode writes plain QR codes; zint writes the ones whose text needs its encoding
    // marked, which libqrencode cannot.
    const bool ascii = std::none_of(bytes.begin(), bytes.end(), [](char c) { return c & 0x80; });
    if (type == Type::Qr && ascii)
        return qrCode(bytes, problem);
    if (type == Type::Qr)
        return zintCode(BARCODE_QRCODE, true, bytes, problem, QrQuietZone);
    const bool linear = type == Type::Code128 || type == Type::Code39 || type == Type::Ean13;
    return zintCode(Symbologies[int(type)], !linear, bytes, problem, linear ? 10 : 2);
}

} // namespace frh
