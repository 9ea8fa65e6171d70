/*
 * Draws the editor's icons and key arrows with QPainter and keeps the results in Qt's pixmap
 * cache. Both public functions go through Render, which looks the picture up by name and, if it is
 * absent, prepares a scaled painter and passes it to a drawing callback. The callbacks work in
 * canvas units and build on a few helpers that set the brush and leave the outline to the pen set
 * by Render.
 */
#include "editor/art/Icons.h"

#include <QPainter>
#include <QPixmapCache>

namespace {

/// Every picture is drawn on a square of this many units.
constexpr double kCanvas = 16;

constexpr QColor kInk(52, 58, 84);
constexpr QColor kPaper(252, 252, 255);
constexpr QColor kBlue(70, 130, 225);
constexpr QColor kGreen(60, 180, 100);
constexpr QColor kAmber(250, 190, 70);
constexpr QColor kRed(228, 84, 84);
constexpr QColor kViolet(150, 80, 210);

/// Degrees clockwise from "right", by key code.
constexpr int kKeyAngles[] = {0, 180, 0, 270, 90, 225, 135, 315, 45};

template <class Draw>
QPixmap Render(const char* szFamily, int number, int size, Draw draw)
{
    // The name is all that tells pictures apart: the family keeps icon 3 and key 3 of one size
    // separate. A change to what is drawn is not seen while an old entry is cached.
    const QString name = QString::asprintf("%s %d %d", szFamily, number, size);
    QPixmap pixmap;
    if (QPixmapCache::find(name, &pixmap))
        return pixmap;

    pixmap = QPixmap(size, size);
    // A new pixmap has undefined contents, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // At size 32 the factor is 2, so the pen of 0.9 units becomes 1.8 pixels wide.
    painter.scale(size / kCanvas, size / kCanvas);
    painter.setPen(QPen(kInk, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    draw(painter);
    // Painting has to end before the pixmap is shared with the cache and the caller.
    painter.end();
    QPixmapCache::insert(name, pixmap);
    return pixmap;
}

void Shape(QPainter& painter, const QColor& fill, const QList<QPointF>& corners)
{
    painter.setBrush(fill);
    painter.drawPolygon(corners);
}

void Box(QPainter& painter, const QColor& fill, const QRectF& area)
{
    painter.setBrush(fill);
    painter.drawRoundedRect(area, 0.8, 0.8);
}

void Disc(QPainter& painter, const QColor& fill, QPointF center, double radius)
{
    painter.setBrush(fill);
    painter.drawEllipse(center, radius, radius);
}

void DrawNotes(QPainter& painter, const QColor& color)
{
    Shape(painter, color, {{6, 3.5}, {13.5, 1.5}, {13.5, 4}, {6, 6}});
    painter.drawLines({QLineF(6, 4, 6, 12.5), QLineF(13.5, 2, 13.5, 11)});
    Disc(painter, color, {4, 12.5}, 2);
    Disc(painter, color, {11.5, 11}, 2);
}

void DrawSliders(QPainter& painter)
{
    for (const QPointF knob : {QPointF(5, 3.5), QPointF(11, 8), QPointF(7, 12.5)}) {
        painter.drawLine(QLineF(1.5, knob.y(), 14.5, knob.y()));
        // Drawn after its line, so that the knob covers it.
        Disc(painter, kViolet, knob, 1.8);
    }
}

void DrawLock(QPainter& painter, bool closed)
{
    // Closed, the shackle spans 5 to 11, centred on the body; open, it spans 9 to 15 and one leg
    // hangs free past the body's edge at 13. It relies on no brush being set yet, and the body
    // drawn next hides its lower end.
    painter.drawRoundedRect(QRectF(closed ? 5 : 9, 2, 6, closed ? 8 : 6), 3, 3);
    Box(painter, closed ? kRed : kGreen, {3, 7, 10, 7.5});
    Disc(painter, kPaper, {8, 10.7}, 1.2);
}

void Draw(QPainter& painter, Icon icon)
{
    switch (icon) {
    case Icon::Program:
        Box(painter, kViolet, {0.5, 0.5, 15, 15});
        // Combined with the scale already set: 0 to 16 becomes 2 to 14, which leaves a margin
        // inside the tile.
        painter.setTransform(QTransform(0.75, 0, 0, 0.75, 2, 2), true);
        return DrawNotes(painter, kAmber);
    case Icon::New:
        Shape(painter, kPaper, {{3.5, 1.5}, {9.5, 1.5}, {13, 5}, {13, 14.5}, {3.5, 14.5}});
        return Shape(painter, kBlue, {{9.5, 1.5}, {13, 5}, {9.5, 5}});
    case Icon::Open:
        Shape(painter, kAmber.darker(115), {{1.5, 3}, {6, 3}, {7.5, 4.5}, {13, 4.5}, {13, 13}, {1.5, 13}});
        return Shape(painter, kAmber, {{4, 7}, {15, 7}, {13, 13}, {1.5, 13}});
    case Icon::Save:
        Shape(painter, kBlue, {{2, 2}, {12, 2}, {14, 4}, {14, 14}, {2, 14}});
        Box(painter, kPaper, {5, 2, 5.5, 3.5});
        return Box(painter, kPaper, {4.5, 8.5, 7, 5.5});
    case Icon::LoadSong: return DrawNotes(painter, kViolet);
    case Icon::SongProperties: return DrawSliders(painter);
    case Icon::PlayAll:
        Box(painter, kGreen, {2, 2.5, 2.5, 11});
        return Shape(painter, kGreen, {{6.5, 2.5}, {14.5, 8}, {6.5, 13.5}});
    case Icon::Play: return Shape(painter, kGreen, {{4, 2.5}, {13.5, 8}, {4, 13.5}});
    case Icon::Pause: Box(painter, kAmber, {3.5, 2.5, 3.2, 11}); return Box(painter, kAmber, {9.3, 2.5, 3.2, 11});
    case Icon::Stop: return Box(painter, kRed, {3, 3, 10, 10});
    case Icon::CheckedIn: return DrawLock(painter, true);
    case Icon::CheckedOut: return DrawLock(painter, false);
    case Icon::BeatPoints:
        Shape(painter, kBlue, {{6, 1.5}, {10, 1.5}, {13, 14.5}, {3, 14.5}});
        painter.drawLine(QLineF(8, 11.5, 13.5, 3));
        return Disc(painter, kAmber, {12, 5.3}, 1.4);
    }
}

void DrawKey(QPainter& painter, int code)
{
    // Also keeps the index within the table, whose entry 0 only lines the codes up with their
    // places.
    if (code < 1 || code >= std::ssize(kKeyAngles))
        return Disc(painter, kAmber, {8, 8}, 5);

    // The origin moves to the centre first, so that the arrow, drawn around zero and pointing
    // right, turns about its own middle.
    painter.translate(kCanvas / 2, kCanvas / 2);
    painter.rotate(kKeyAngles[code]);
    // Code 5 has 225 degrees, which leaves 45, so it is violet; code 4 has 90 and is blue.
    const bool isDiagonal = kKeyAngles[code] % 90 != 0;
    Shape(painter, isDiagonal ? kViolet : kBlue,
          {{7, 0}, {0.5, -6}, {0.5, -2.4}, {-6.5, -2.4}, {-6.5, 2.4}, {0.5, 2.4}, {0.5, 6}});
}

} // namespace

QIcon MakeIcon(Icon icon)
{
    QIcon made;
    for (const int size : {16, 24, 32, 64})
        made.addPixmap(Render("icon", static_cast<int>(icon), size, [=](QPainter& painter) { Draw(painter, icon); }));
    return made;
}

QPixmap KeyPixmap(int code, int size)
{
    return Render("key", code, size, [=](QPainter& painter) { DrawKey(painter, code); });
}
