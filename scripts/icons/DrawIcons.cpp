// Draws the program's 16 button icons and its own icon "vesk" at the six sizes the windows use
// and writes them as <out>/<name>-<size>.png. Every icon is drawn on a 64 x 64 grid and scaled,
// with lines kept at least one pixel wide so the small sizes stay crisp. Run through
// scripts/make-icons.sh.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace {

const QColor outline(0x2e, 0x34, 0x36);
const QColor paper(0xff, 0xff, 0xff);
const QColor paperShade(0xd3, 0xd7, 0xcf);
const QColor folderBack(0xc4, 0xa0, 0x00);
const QColor folderFront(0xed, 0xd4, 0x00);
const QColor blue(0x34, 0x65, 0xa4);
const QColor lightBlue(0x72, 0x9f, 0xcf);
const QColor green(0x4e, 0x9a, 0x06);
const QColor red(0xcc, 0x00, 0x00);
const QColor grey(0x88, 0x8a, 0x85);
const QColor brown(0x8f, 0x59, 0x02);

// Line width in grid units: two units, but never thinner than one pixel.
double g_line = 2.0;

// The width scales g_line, so a factor keeps its proportion to the base line at every size. Round
// joins and caps keep corners and line ends from showing sharp points.
QPen pen(const QColor &color, double widthFactor = 1.0)
{
    QPen p(color, g_line * widthFactor);
    p.setJoinStyle(Qt::RoundJoin);
    p.setCapStyle(Qt::RoundCap);
    return p;
}

// The pen and brush stay set on the painter afterwards, so later bare drawLine or drawPath calls
// inherit this fill unless they reset it.
void shape(QPainter &p, const QPainterPath &path, const QColor &fill, const QColor &line = outline)
{
    p.setPen(pen(line));
    p.setBrush(fill);
    p.drawPath(path);
}

// The path is closed so that its outline joins the last point back to the first.
QPainterPath polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    path.addPolygon(QPolygonF(QList<QPointF>(points.begin(), points.end())));
    path.closeSubpath();
    return path;
}

// A sheet of paper with a folded top-right corner, optionally with text lines.
void page(QPainter &p, double left, double top, double right, double bottom, bool lined)
{
    // The fold is 30% of the width. For page(p, 10, 4, 50, 60, true) the width is 40 and the fold
    // 12, so the corner is cut from (38, 4) to (50, 16) and text lines fall at y = 22, 29, 36, 43
    // and 50; the next, 57, is not below 56.
    const double fold = (right - left) * 0.3;
    shape(p, polygon({{left, top}, {right - fold, top}, {right, top + fold}, {right, bottom},
                      {left, bottom}}),
          paper);
    // This is drawn after the sheet, so the shaded triangle lies over the cut corner.
    shape(p, polygon({{right - fold, top}, {right - fold, top + fold}, {right, top + fold}}),
          paperShade);
    if (!lined)
        return;
    p.setPen(pen(grey));
    for (double y = top + fold + 6; y < bottom - 4; y += 7)
        p.drawLine(QPointF(left + 6, y), QPointF(right - 6, y));
}

// A green plus: something new.
void plus(QPainter &p, QPointF centre, double arm)
{
    p.setPen(pen(green, 2.5));
    p.drawLine(centre - QPointF(arm, 0), centre + QPointF(arm, 0));
    p.drawLine(centre - QPointF(0, arm), centre + QPointF(0, arm));
}

// A thick arrow from `from` to `to` with a filled head.
void arrow(QPainter &p, QPointF from, QPointF to, const QColor &color)
{
    // u is the unit direction and n its normal. The shaft stops at base, 12 units short of the
    // tip, so its thick round cap stays under the head, which is 16 units wide. For (24, 58) to
    // (54, 28), u is about (0.707, -0.707) and base about (45.5, 36.5).
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    const double head = 12;
    const QPointF base = to - u * head;
    p.setPen(pen(color, 3.0));
    p.drawLine(from, base);
    p.setPen(pen(color));
    p.setBrush(color);
    p.drawPath(polygon({to, base + n * 8, base - n * 8}));
}

void folderClosed(QPainter &p)
{
    // The back is drawn first; the front, drawn second, covers its lower part and leaves the tab
    // showing.
    shape(p, polygon({{4, 14}, {24, 14}, {29, 20}, {60, 20}, {60, 54}, {4, 54}}), folderBack);
    shape(p, polygon({{4, 24}, {60, 24}, {60, 54}, {4, 54}}), folderFront);
}

void folderOpen(QPainter &p)
{
    // The layering order matters: the sheet is drawn between back and front, so it rises out of
    // the folder behind the tilted front.
    shape(p, polygon({{4, 14}, {24, 14}, {29, 20}, {56, 20}, {56, 54}, {4, 54}}), folderBack);
    page(p, 12, 10, 48, 44, false);
    shape(p, polygon({{12, 28}, {62, 28}, {54, 54}, {4, 54}}), folderFront);
}

void clipboard(QPainter &p)
{
    QPainterPath board;
    // The board goes first, then the paper, then the clip, which overlaps the board's top edge.
    board.addRoundedRect(QRectF(8, 8, 40, 52), 4, 4);
    shape(p, board, brown);
    shape(p, polygon({{13, 14}, {43, 14}, {43, 55}, {13, 55}}), paper);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(18, 4, 20, 9), 2, 2);
    shape(p, clip, grey);
}

// A clock face with its hands; the arrow round it marks going back in time.
void clock(QPainter &p, const QColor &face)
{
    p.setPen(pen(outline));
    p.setBrush(face);
    // The face is centred at (37, 35) with radius 23. The arc's rectangle has the same centre with
    // radius 28, so the arrow runs 5 units outside the face.
    p.drawEllipse(QPointF(37, 35), 23, 23);
    p.setPen(pen(outline, 2.0));
    p.drawLine(QPointF(37, 35), QPointF(37, 20));
    p.drawLine(QPointF(37, 35), QPointF(47, 41));
    QPainterPath turn;
    // arcMoveTo starts the path at the arc's start; arcTo alone would first draw a line from the
    // path's current point, (0, 0).
    turn.arcMoveTo(QRectF(9, 7, 56, 56), 60);
    // The arc sweeps 120 degrees from 60 to 180, ending at the circle's leftmost point (9, 35).
    // There the tangent points straight down, so u is (0, 1) and the tip lands at (9, 41).
    turn.arcTo(QRectF(9, 7, 56, 56), 60, 120);
    // Without this the brush left by drawEllipse would fill the arc's chord.
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(blue, 2.5));
    p.drawPath(turn);
    // Head at the arc's end, pointing on along it (Qt's angles turn counter-clockwise).
    const double angle = turn.angleAtPercent(1.0) * M_PI / 180.0;
    const QPointF u(std::cos(angle), -std::sin(angle));
    const QPointF n(-u.y(), u.x());
    const QPointF tip = turn.pointAtPercent(1.0) + u * 6;
    p.setPen(pen(blue));
    p.setBrush(blue);
    p.drawPath(polygon({tip, tip - u * 12 + n * 7, tip - u * 12 - n * 7}));
}

void openDocument(QPainter &p)
{
    page(p, 10, 4, 50, 60, true);
    arrow(p, QPointF(24, 58), QPointF(54, 28), blue);
}

void newDocumentLined(QPainter &p)
{
    page(p, 10, 4, 50, 60, true);
    plus(p, QPointF(48, 48), 11);
}

void newDocument(QPainter &p)
{
    page(p, 10, 4, 50, 60, false);
    plus(p, QPointF(48, 48), 11);
}

void print(QPainter &p)
{
    page(p, 16, 4, 48, 30, true);
    QPainterPath body;
    body.addRoundedRect(QRectF(4, 24, 56, 26), 5, 5);
    shape(p, body, grey);
    shape(p, polygon({{14, 42}, {50, 42}, {50, 60}, {14, 60}}), paper);
    p.setPen(pen(green));
    p.setBrush(green);
    p.drawEllipse(QPointF(52, 32), 2.5, 2.5);
}

void save(QPainter &p)
{
    shape(p, polygon({{6, 6}, {52, 6}, {58, 12}, {58, 58}, {6, 58}}), blue);
    shape(p, polygon({{16, 6}, {46, 6}, {46, 24}, {16, 24}}), paperShade);
    shape(p, polygon({{37, 10}, {42, 10}, {42, 20}, {37, 20}}), outline);
    shape(p, polygon({{14, 34}, {50, 34}, {50, 58}, {14, 58}}), paper);
}

void cutClipboard(QPainter &p)
{
    clipboard(p);
    // Scissors: two crossing blades and their finger rings.
    p.setPen(pen(outline, 2.0));
    p.drawLine(QPointF(30, 20), QPointF(52, 50));
    p.drawLine(QPointF(58, 20), QPointF(36, 50));
    p.setPen(pen(red, 1.5));
    // The rings span y from 49 to 61 and are filled with paper, so they cover the blade ends at y
    // = 50.
    p.setBrush(paper);
    p.drawEllipse(QPointF(33, 55), 6, 6);
    p.drawEllipse(QPointF(55, 55), 6, 6);
}

void moveToFolder(QPainter &p)
{
    folderClosed(p);
    arrow(p, QPointF(14, 6), QPointF(40, 40), green);
}

void redo(QPainter &p)
{
    QPainterPath turn;
    turn.moveTo(14, 52);
    // The curve gets a pen four times the base width; its head is a separate filled triangle.
    turn.cubicTo(QPointF(2, 30), QPointF(22, 10), QPointF(44, 22));
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(green, 4.0));
    p.drawPath(turn);
    p.setPen(pen(green));
    p.setBrush(green);
    p.drawPath(polygon({{58, 30}, {36, 34}, {48, 12}}));
}

void deleteIcon(QPainter &p)
{
    p.setPen(pen(red, 6.0));
    p.drawLine(QPointF(14, 14), QPointF(50, 50));
    p.drawLine(QPointF(50, 14), QPointF(14, 50));
}

void stop(QPainter &p)
{
    std::vector<QPointF> corners;
    // Corners start at 22.5 degrees and step 45, which puts the eight edges flat at top, bottom
    // and sides; they lie on a circle of radius 28 about (32, 32).
    for (int i = 0; i < 8; ++i) {
        const double angle = (22.5 + 45.0 * i) * M_PI / 180.0;
        corners.emplace_back(32 + 28 * std::cos(angle), 32 + 28 * std::sin(angle));
    }
    QPainterPath octagon;
    octagon.addPolygon(QPolygonF(QList<QPointF>(corners.begin(), corners.end())));
    octagon.closeSubpath();
    shape(p, octagon, red);
    // The bar has no pen, so no outline shows inside the red shape.
    p.setPen(Qt::NoPen);
    p.setBrush(paper);
    p.drawRect(QRectF(14, 27, 36, 10));
}

void home(QPainter &p)
{
    shape(p, polygon({{12, 30}, {52, 30}, {52, 58}, {12, 58}}), paper);
    // The roof's base at y = 32 lies below the wall's top at 30, so the roof, drawn later, hides
    // the wall's top edge. The door is drawn last.
    shape(p, polygon({{4, 32}, {32, 6}, {60, 32}}), red);
    shape(p, polygon({{27, 40}, {37, 40}, {37, 58}, {27, 58}}), brown);
}

void history(QPainter &p)
{
    clock(p, paper);
}

void historyB1(QPainter &p)
{
    clock(p, lightBlue);
}

void copyClipboardLined(QPainter &p)
{
    clipboard(p);
    // The second sheet is drawn later and lies over the first.
    page(p, 20, 20, 46, 50, true);
    page(p, 30, 28, 58, 60, true);
}

// The program's own icon: a quartz crystal, a six-sided prism under its pyramid.
void programIcon(QPainter &p)
{
    // The three top faces share the apex. The lighter middle face and shaded side faces repeat the
    // prism's shading below.
    const QPointF apex(32, 4);
    shape(p, polygon({{16, 24}, {26, 28}, {26, 60}, {16, 56}}), blue);
    shape(p, polygon({{26, 28}, {38, 28}, {38, 60}, {26, 60}}), lightBlue);
    shape(p, polygon({{38, 28}, {48, 24}, {48, 56}, {38, 60}}), blue);
    shape(p, polygon({{16, 24}, apex, {26, 28}}), paperShade);
    shape(p, polygon({{26, 28}, apex, {38, 28}}), paper);
    shape(p, polygon({{38, 28}, apex, {48, 24}}), paperShade);
}

// Each name becomes the stem of its file names. Files are written in this order, each icon at
// every size.
const std::vector<std::pair<const char *, std::function<void(QPainter &)>>> icons = {
    {"open_document", openDocument},
    {"new_document_lined", newDocumentLined},
    {"print", print},
    {"save", save},
    {"folder_closed", folderClosed},
    {"cut_clipboard", cutClipboard},
    {"folder_open", folderOpen},
    {"move_to_folder", moveToFolder},
    {"redo", redo},
    {"delete", deleteIcon},
    {"stop", stop},
    {"home", home},
    {"new_document", newDocument},
    {"history", history},
    {"history_b1", historyB1},
    {"copy_clipboard_lined", copyClipboardLined},
    {"vesk", programIcon},
};

const int sizes[] = {16, 24, 32, 48, 64, 256};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const auto &[name, draw] : icons) {
        for (const int size : sizes) {
            // The scale maps the 64-unit grid onto the image. For the line width: at 16 px the
            // scale is 0.25, so g_line is 4 units, or 1 pixel. At 32 px it is 2 units, again 1
            // pixel. At 48 px the base 2 units wins, which is 1.5 pixels.
            const double scale = size / 64.0;
            g_line = std::max(2.0, 1.0 / scale);
            QImage image(size, size, QImage::Format_ARGB32);
            // The fill gives a transparent background wherever no shape is drawn.
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(scale, scale);
            draw(painter);
            // The painter is ended before saving, so all drawing has reached the image.
            painter.end();
            const QString file = folder + QLatin1Char('/') + QLatin1String(name) + QLatin1Char('-')
                + QString::number(size) + QLatin1String(".png");
            // The first file that cannot be written stops the run with status 1; files written
            // before it remain.
            if (!image.save(file, "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
                return 1;
            }
        }
    }
    return 0;
}
