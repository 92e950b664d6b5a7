// Draws the built-in pictures of the program (button bitmaps, the login picture, the title
// banner and the application icon) and writes them as PNG (and the icon also as ICO).
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <cstdio>

namespace {

QString g_folder;

// Each picture starts here: a premultiplied ARGB image filled with transparent pixels, so anything
// left unpainted stays see-through in the PNG and ICO files.
QImage canvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Writes name plus ".png" inside g_folder, which main must set first. A failed write is only
// reported on stderr, and the remaining pictures are still drawn.
void save(const QImage& image, const QString& name)
{
    const QString path = QDir(g_folder).filePath(name + QStringLiteral(".png"));
    if (!image.save(path, "PNG"))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// Opens the painter on the image and turns on antialiasing for shapes and text. Every drawing
// function calls this before its first stroke, and QPainter ends painting when it is destroyed at
// the function's end.
void begin(QPainter& painter, QImage& image)
{
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

// A green ball with a white tick, on a 32×32 canvas.
QImage correcto()
{
    QImage image = canvas(32, 32);
    QPainter p;
    begin(p, image);
    // The gradient centre is up and to the left of the ball's centre (16,16), so the light stop 0
    // reads as a highlight and the colour darkens toward stop 1 over a radius of 20.
    QRadialGradient fill(QPointF(12, 10), 20);
    fill.setColorAt(0, QColor(120, 210, 110));
    fill.setColorAt(1, QColor(30, 130, 40));
    p.setPen(QPen(QColor(20, 95, 30), 1.2));
    p.setBrush(fill);
    p.drawEllipse(QRectF(2, 2, 28, 28));
    QPen check(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(check);
    // The tick's short stroke drops 5 px down and to the right, then the long one climbs 9 px
    // right and 10.5 px up. Round caps and joins keep the 4 px stroke free of square corners.
    p.drawPolyline(QPolygonF({QPointF(9, 16.5), QPointF(14, 21.5), QPointF(23, 11)}));
    return image;
}

QImage puertasalida()
{
    QImage image = canvas(32, 32);
    QPainter p;
    begin(p, image);
    // Door frame and the open door leaf in perspective.
    p.setPen(QPen(QColor(90, 60, 30), 1.5));
    p.setBrush(QColor(60, 60, 70));
    p.drawRect(QRectF(4, 3, 16, 26));
    QLinearGradient wood(QPointF(4, 0), QPointF(14, 0));
    wood.setColorAt(0, QColor(205, 145, 80));
    wood.setColorAt(1, QColor(150, 95, 45));
    p.setBrush(wood);
    // The leaf's left edge lies on the frame's left side, while its right edge runs from y 6 to
    // 31, past the frame's bottom at 29. This makes the leaf look swung toward the viewer.
    p.drawPolygon(QPolygonF({QPointF(4, 3), QPointF(13, 6), QPointF(13, 31), QPointF(4, 29)}));
    p.setBrush(QColor(250, 215, 90));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(10, 16, 2.4, 2.4));
    // Arrow leaving through the door.
    QPen arrow(QColor(30, 140, 50), 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(arrow);
    p.drawLine(QPointF(16, 16), QPointF(28, 16));
    // The shaft ends at x 28 and the head's tip is at 28.5, so the shaft's round cap sits under
    // the tip.
    p.drawPolyline(QPolygonF({QPointF(23.5, 11), QPointF(28.5, 16), QPointF(23.5, 21)}));
    return image;
}

QImage config()
{
    QImage image = canvas(32, 32);
    QPainter p;
    begin(p, image);
    QPainterPath gear;
    const QPointF centre(16, 16);
    const int teeth = 8;
    // The outline is built from 16 steps of π/8 radians each. Even steps lie on the tooth radius
    // 14.5 and odd ones on the root radius 11, so teeth and gaps are equally wide. Step 0 spans
    // −11.25° to +11.25°, which centres the first tooth on the positive x axis.
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = (i - 0.5) * M_PI / teeth;
        const double a1 = (i + 0.5) * M_PI / teeth;
        const double r = (i % 2 == 0) ? 14.5 : 11.0;
        const QPointF p0 = centre + QPointF(r * qCos(a0), r * qSin(a0));
        const QPointF p1 = centre + QPointF(r * qCos(a1), r * qSin(a1));
        // Each step adds its start point and end point at a single radius. The segment from one
        // step's end to the next step's start keeps the angle but changes the radius, and that
        // segment draws a tooth's flank.
        if (i == 0)
            gear.moveTo(p0);
        else
            gear.lineTo(p0);
        gear.lineTo(p1);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(centre, 4.5, 4.5);
    // Subtracting the hole, instead of painting over it, leaves the hole transparent, and the
    // outline pen then traces the hole's edge as well as the teeth.
    gear = gear.subtracted(hole);
    QLinearGradient steel(QPointF(0, 0), QPointF(32, 32));
    steel.setColorAt(0, QColor(200, 205, 215));
    steel.setColorAt(1, QColor(95, 105, 120));
    p.setPen(QPen(QColor(60, 65, 75), 1));
    p.setBrush(steel);
    p.drawPath(gear);
    return image;
}

// The caller supplies all three colours; main draws this twice, under two file names and with
// different colours.
QImage magnifier(const QColor& rim, const QColor& glass, const QColor& handle)
{
    QImage image = canvas(32, 32);
    QPainter p;
    begin(p, image);
    // The handle is drawn first so the lens covers its inner end. Along the diagonal the lens edge
    // is at about 13 + 9.5/√2 ≈ 19.7, just short of where the handle starts at 20.
    p.setPen(QPen(handle, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(20, 20), QPointF(28.5, 28.5));
    QRadialGradient lens(QPointF(10, 9), 12);
    lens.setColorAt(0, Qt::white);
    lens.setColorAt(1, glass);
    p.setPen(QPen(rim, 3));
    p.setBrush(lens);
    p.drawEllipse(QPointF(13, 13), 9.5, 9.5);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.6, Qt::SolidLine, Qt::RoundCap));
    // QPainter arc angles are in sixteenths of a degree, counter-clockwise from three o'clock.
    // This glint starts at 100° and sweeps 70°, across the upper left of a circle of radius 6
    // inside the lens.
    p.drawArc(QRectF(7, 7, 12, 12), 100 * 16, 70 * 16);
    return image;
}

QImage graficas2()
{
    QImage image = canvas(32, 32);
    QPainter p;
    begin(p, image);
    const struct {
        double x, height;
        QColor colour;
    } bars[] = {{6, 10, QColor(220, 70, 60)}, {13, 18, QColor(245, 170, 40)},
                {20, 24, QColor(60, 140, 210)}};
    for (const auto& bar : bars) {
        // The gradient runs across the bar's width, lighter on the left and darker on the right,
        // which gives each bar a rounded look.
        QLinearGradient fill(QPointF(bar.x, 0), QPointF(bar.x + 6, 0));
        fill.setColorAt(0, bar.colour.lighter(130));
        fill.setColorAt(1, bar.colour.darker(115));
        p.setPen(QPen(bar.colour.darker(150), 0.8));
        p.setBrush(fill);
        // Every bar stands on y 28, so its top is 28 minus its height: 18, 10 and 4 for heights
        // 10, 18 and 24. Each bar is 6 px wide with a 1 px gap between bars.
        p.drawRect(QRectF(bar.x, 28 - bar.height, 6, bar.height));
    }
    // The axes are drawn after the bars, so their lines lie over the bars' lower edges.
    p.setPen(QPen(QColor(60, 60, 60), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3, 3), QPointF(3, 28.5));
    p.drawLine(QPointF(3, 28.5), QPointF(29, 28.5));
    return image;
}

QImage error()
{
    QImage image = canvas(48, 48);
    QPainter p;
    begin(p, image);
    QRadialGradient fill(QPointF(18, 15), 30);
    fill.setColorAt(0, QColor(255, 120, 110));
    fill.setColorAt(1, QColor(180, 20, 20));
    p.setPen(QPen(QColor(130, 10, 10), 1.5));
    p.setBrush(fill);
    p.drawEllipse(QRectF(3, 3, 42, 42));
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
    // The two 6 px strokes join opposite corners of the square from 16 to 32, crossing at the
    // disc's centre (24,24).
    p.drawLine(QPointF(16, 16), QPointF(32, 32));
    p.drawLine(QPointF(32, 16), QPointF(16, 32));
    return image;
}

// A person in a suit and tie, head and shoulders, drawn in a box of the given size.
void drawSupervisor(QPainter& p, const QRectF& box, const QColor& suit)
{
    const double w = box.width();
    const double h = box.height();
    const QPointF o = box.topLeft();
    // Every point is given as a fraction of the box, 0 to 1 each way, and at maps it into the box.
    // The same figure therefore serves the tall login picture and the square emblem.
    auto at = [&](double x, double y) { return o + QPointF(x * w, y * h); };
    // Shoulders.
    QPainterPath body;
    // Shapes are painted back to front (body, collar, tie, neck, head, hair), and each one hides
    // what it overlaps. The pen stays NoPen, and the pen and brush are left changed for the
    // caller, who sets its own before drawing more.
    body.moveTo(at(0.08, 1.0));
    body.cubicTo(at(0.08, 0.68), at(0.25, 0.60), at(0.5, 0.60));
    body.cubicTo(at(0.75, 0.60), at(0.92, 0.68), at(0.92, 1.0));
    body.closeSubpath();
    QLinearGradient cloth(at(0, 0.6), at(0, 1.0));
    cloth.setColorAt(0, suit.lighter(125));
    cloth.setColorAt(1, suit.darker(120));
    p.setPen(Qt::NoPen);
    p.setBrush(cloth);
    p.drawPath(body);
    // Shirt collar and tie.
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({at(0.40, 0.61), at(0.5, 0.75), at(0.60, 0.61)}));
    p.setBrush(QColor(175, 30, 40));
    p.drawPolygon(QPolygonF({at(0.47, 0.64), at(0.53, 0.64), at(0.55, 0.90), at(0.5, 0.96),
                             at(0.45, 0.90)}));
    // Neck and head.
    const QColor skin(236, 190, 150);
    p.setBrush(skin.darker(108));
    // The neck reaches down to 0.63, over the top of the white collar that starts at 0.61, and up
    // to 0.48, under the face drawn next.
    p.drawRect(QRectF(at(0.43, 0.48), at(0.57, 0.63)));
    // The radius uses only the width. In a box that is not square the gradient stays circular
    // while the ellipse stretches.
    QRadialGradient face(at(0.45, 0.28), 0.28 * w);
    face.setColorAt(0, skin.lighter(108));
    face.setColorAt(1, skin.darker(110));
    p.setBrush(face);
    p.drawEllipse(QRectF(at(0.31, 0.10), at(0.69, 0.54)));
    // Hair.
    QPainterPath hair;
    hair.moveTo(at(0.30, 0.30));
    // The first curve arches from temple to temple above the head's top at 0.10, and the second
    // returns lower. The filled band between them is a cap over the forehead.
    hair.cubicTo(at(0.28, 0.04), at(0.72, 0.02), at(0.70, 0.30));
    hair.cubicTo(at(0.66, 0.18), at(0.45, 0.14), at(0.30, 0.30));
    p.setBrush(QColor(60, 45, 35));
    p.drawPath(hair);
}

QImage supervisor()
{
    QImage image = canvas(186, 193);
    QPainter p;
    begin(p, image);
    QLinearGradient sky(QPointF(0, 0), QPointF(0, 193));
    sky.setColorAt(0, QColor(225, 236, 250));
    sky.setColorAt(1, QColor(160, 190, 230));
    p.setPen(QPen(QColor(120, 150, 200), 2));
    p.setBrush(sky);
    // The panel is inset by 1 px so the image edge does not cut its 2 px border.
    p.drawRoundedRect(QRectF(1, 1, 184, 191), 14, 14);
    // The figure's box ends at y 193, the image bottom, so the shoulders run off the lower edge.
    drawSupervisor(p, QRectF(10, 22, 130, 171), QColor(30, 55, 110));
    // A clipboard with a checked list: the supervisor reviews his workers.
    p.save();
    p.translate(122, 98);
    p.rotate(8);
    p.setPen(QPen(QColor(110, 75, 40), 1.5));
    p.setBrush(QColor(190, 140, 85));
    p.drawRoundedRect(QRectF(0, 0, 52, 70), 4, 4);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(180, 180, 180), 1));
    p.drawRect(QRectF(5, 9, 42, 56));
    p.setBrush(QColor(150, 150, 160));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(16, -4, 20, 9), 2, 2);
    for (int row = 0; row < 4; ++row) {
        // Four rows 12 px apart, at y 18, 30, 42 and 54, all inside the paper, which ends at 65.
        const double y = 18 + row * 12;
        p.setPen(QPen(QColor(30, 140, 50), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(9, y), QPointF(12, y + 3), QPointF(17, y - 3)}));
        p.setPen(QPen(QColor(120, 130, 150), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(21, y), QPointF(42, y));
    }
    p.restore();
    return image;
}

// Every length and pen width is a fraction of size, so main draws the emblem afresh at 46, 48 and
// 64 pixels instead of scaling one bitmap. At 48 the border is 1 px, the badge ring 1.5 px and the
// tick about 3.4 px.
QImage emblem(int size)
{
    QImage image = canvas(size, size);
    QPainter p;
    begin(p, image);
    const double s = size;
    QLinearGradient back(QPointF(0, 0), QPointF(0, s));
    back.setColorAt(0, QColor(50, 105, 185));
    back.setColorAt(1, QColor(12, 40, 95));
    p.setPen(QPen(QColor(8, 28, 70), s / 48.0));
    p.setBrush(back);
    p.drawRoundedRect(QRectF(s * 0.03, s * 0.03, s * 0.94, s * 0.94), s * 0.18, s * 0.18);
    drawSupervisor(p, QRectF(s * 0.12, s * 0.12, s * 0.62, s * 0.82), QColor(225, 230, 240));
    // Check badge.
    p.setPen(QPen(Qt::white, s / 32.0));
    p.setBrush(QColor(40, 160, 60));
    // The badge spans 0.56 to 0.94 of the size and covers the figure's lower right.
    p.drawEllipse(QRectF(s * 0.56, s * 0.56, s * 0.38, s * 0.38));
    p.setPen(QPen(Qt::white, s / 14.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(s * 0.64, s * 0.76), QPointF(s * 0.72, s * 0.84),
                              QPointF(s * 0.86, s * 0.67)}));
    return image;
}

QImage banner()
{
    QImage image = canvas(790, 55);
    QPainter p;
    begin(p, image);
    QLinearGradient back(QPointF(0, 0), QPointF(790, 0));
    back.setColorAt(0, QColor(12, 40, 95));
    back.setColorAt(0.55, QColor(40, 95, 175));
    back.setColorAt(1, QColor(150, 190, 235));
    p.fillRect(image.rect(), back);
    QLinearGradient shine(QPointF(0, 0), QPointF(0, 55));
    shine.setColorAt(0, QColor(255, 255, 255, 60));
    // The white sheen fades from alpha 60 at the top to nothing at mid-height. Past the last stop
    // the gradient keeps its final, transparent colour.
    shine.setColorAt(0.5, QColor(255, 255, 255, 0));
    p.fillRect(image.rect(), shine);
    p.setPen(QPen(QColor(245, 170, 40), 3));
    // A 3 px line centred on 53.5 covers rows 52 to 54 of the 55-pixel image.
    p.drawLine(QPointF(0, 53.5), QPointF(790, 53.5));
    // The 46 px emblem starts 4 px from the top and ends at 50, above the line. Its right edge at
    // 54 leaves room before the text at 66.
    p.drawImage(QPointF(8, 4), emblem(46));
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(26);
    title.setBold(true);
    p.setFont(title);
    // Each text line of the title is drawn twice: first in translucent black, 1 px right and down,
    // as a shadow, then in white on top.
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QRectF(67, 5, 600, 34), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Portal del Supervisor"));
    p.setPen(Qt::white);
    p.drawText(QRectF(66, 4, 600, 34), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Portal del Supervisor"));
    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(12);
    p.setFont(subtitle);
    p.setPen(QColor(220, 232, 250));
    p.drawText(QRectF(68, 35, 600, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Personal, incidencias y reportes de nómina"));
    return image;
}

} // namespace

int main(int argc, char* argv[])
{
    // The application object comes before any drawing, because Qt needs it for fonts and text; the
    // argument check follows it.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeimages <resources folder>\n");
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    // Creates the folder and any missing parents. The result is not checked, so a folder that
    // cannot be made shows up as the save errors below.
    QDir().mkpath(g_folder);
    save(correcto(), QStringLiteral("correcto"));
    save(puertasalida(), QStringLiteral("puertasalida"));
    save(config(), QStringLiteral("config"));
    save(magnifier(QColor(40, 80, 150), QColor(170, 205, 240), QColor(70, 70, 80)),
         QStringLiteral("buscar2"));
    save(graficas2(), QStringLiteral("graficas2"));
    save(magnifier(QColor(190, 140, 40), QColor(215, 235, 250), QColor(120, 70, 30)),
         QStringLiteral("Lupa"));
    save(error(), QStringLiteral("Error"));
    save(supervisor(), QStringLiteral("supervisor"));
    save(banner(), QStringLiteral("TituloPortalSupervisor"));
    save(emblem(64), QStringLiteral("PortalSupervisor"));
    // The icon is written through QImageWriter in the "ico" format, from its own 48 px emblem. A
    // failure prints the writer's error text and, like a PNG failure, still ends with exit status
    // 0.
    QImageWriter ico(QDir(g_folder).filePath(QStringLiteral("PortalSupervisor.ico")), "ico");
    if (!ico.write(emblem(48)))
        std::fprintf(stderr, "cannot write the icon: %s\n", qPrintable(ico.errorString()));
    return 0;
}
