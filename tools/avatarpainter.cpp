/*
 * Paints small demo pictures with QPainter onto fixed-size RGB32 images and saves them as PNG. A
 * portrait draws its background, clothes, skin and hair colours and its hair length from the
 * caller's SeededRandom, so a given state of that generator always yields the same picture. The
 * logo takes no random input and is the same every time. Both functions return what QImage::save
 * returns.
 */
#include "tools/avatarpainter.h"
#include "tools/seededrandom.h"

#include <QImage>
#include <QPainter>

namespace quor::gen {

bool AvatarPainter::writePortrait(const QString& path, SeededRandom& random)
{
    static const QColor backgrounds[] = {QColor(0xcf, 0xd8, 0xdc), QColor(0xbb, 0xde, 0xfb),
                                         QColor(0xc8, 0xe6, 0xc9), QColor(0xff, 0xec, 0xb3),
                                         QColor(0xf8, 0xbb, 0xd0), QColor(0xd1, 0xc4, 0xe9)};
    static const QColor skins[] = {QColor(0xf1, 0xc2, 0x7d), QColor(0xe0, 0xac, 0x69),
                                   QColor(0xc6, 0x86, 0x42), QColor(0x8d, 0x55, 0x24)};
    static const QColor clothes[] = {QColor(0x1e, 0x3a, 0x5f), QColor(0x37, 0x47, 0x4f),
                                     QColor(0x6d, 0x4c, 0x41), QColor(0x2e, 0x7d, 0x32),
                                     QColor(0x8e, 0x24, 0x4d)};
    static const QColor hairs[] = {QColor(0x21, 0x21, 0x21), QColor(0x4e, 0x34, 0x2e),
                                   QColor(0x79, 0x55, 0x48), QColor(0x9e, 0x9e, 0x9e)};

    QImage image(96, 120, QImage::Format_RGB32);
    // This order of draws (background, clothes, skin, hair, hair length: five in all) is part of
    // the result; reordering them changes this portrait and every later value the same generator
    // gives.
    image.fill(random.pick(backgrounds));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(random.pick(clothes));
    // The ellipse runs from y 84 to 154, past the 120-pixel height, so only its upper half shows,
    // as shoulders.
    p.drawEllipse(QRectF(8, 84, 80, 70));
    const QColor skin = random.pick(skins);
    p.setBrush(skin);
    // The neck rectangle is painted before the head so the face ellipse covers its top edge.
    p.drawRect(QRectF(40, 70, 16, 18));
    p.setBrush(random.pick(hairs));
    const int hairLength = random.between(0, 24);
    // The hair ellipse is 40 to 64 pixels tall depending on the drawn length and is painted before
    // the face, so hair shows only where it sticks out around the face.
    p.drawEllipse(QRectF(24, 14, 48, 40 + hairLength));
    p.setBrush(skin);
    p.drawEllipse(QRectF(28, 24, 40, 52));
    p.setBrush(QColor(0x26, 0x26, 0x26));
    p.drawEllipse(QRectF(38, 44, 5, 5));
    p.drawEllipse(QRectF(53, 44, 5, 5));
    p.setPen(QPen(QColor(0x80, 0x30, 0x30), 2));
    // Qt measures arc angles in sixteenths of a degree, counterclockwise from three o'clock:
    // starting at 200° and spanning 140° ends at 340°, the lower part of the ellipse, which gives
    // a smile.
    p.drawArc(QRectF(40, 52, 16, 12), 200 * 16, 140 * 16);
    // Ending the painter first finishes its drawing and releases the image before it is saved.
    p.end();
    return image.save(path, "PNG");
}

bool AvatarPainter::writeLogo(const QString& path)
{
    QImage image(160, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x0d, 0x47, 0xa1));
    p.drawEllipse(QRectF(6, 6, 48, 48));
    p.setBrush(QColor(0xff, 0xa0, 0x00));
    p.drawRect(QRectF(22, 16, 16, 28));
    p.setBrush(QColor(0x0d, 0x47, 0xa1));
    p.drawRect(QRectF(64, 14, 88, 10));
    p.drawRect(QRectF(64, 30, 64, 8));
    p.drawRect(QRectF(64, 44, 76, 6));
    p.end();
    return image.save(path, "PNG");
}

} // namespace quor::gen
