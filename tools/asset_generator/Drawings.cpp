/*
 * Makes two 32 x 32 pictures in code: an icon painted large, shrunk and reduced to a palette, and
 * a cursor read from a character map. appIcon paints the same landscape twice, plain and then
 * magnified inside the lens, and hands the shrunken result to toIndexed. That function has
 * medianCut choose the colours and then gives each pixel the index of the nearest one. handCursor
 * uses none of this and returns 32-bit pixels.
 */
#include "Drawings.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace {

// The little photo: sky, far hills, a near meadow and the sun, drawn into
// `frame` (in the 128 x 128 drawing space).
void paintLandscape(QPainter& p, const QRectF& frame)
{
    p.save();
    // Intersecting keeps a clip the caller has set: under the lens, replacing it would let the
    // landscape spill out of the circle.
    p.setClipRect(frame, Qt::IntersectClip);
    QLinearGradient sky(frame.topLeft(), frame.bottomLeft());
    sky.setColorAt(0.0, QColor(52, 120, 214));
    sky.setColorAt(0.7, QColor(160, 206, 246));
    p.fillRect(frame, sky);

    // Turns fractions of the frame into drawing coordinates. In the icon's frame, 92 x 68 at (12,
    // 20), the sun's centre (0.22, 0.28) lands at about (32.2, 39.0).
    const auto at = [&](double fx, double fy) {
        return QPointF(frame.left() + fx * frame.width(), frame.top() + fy * frame.height());
    };
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 214, 64));
    // Both radii come from the width, so the sun stays round in a frame that is not square.
    p.drawEllipse(at(0.22, 0.28), frame.width() * 0.09, frame.width() * 0.09);

    // The hills go down before the meadow, which covers their foot; both shapes close along the
    // bottom edge of the frame.
    QPainterPath far;
    far.moveTo(at(0.0, 0.72));
    far.cubicTo(at(0.25, 0.45), at(0.45, 0.50), at(0.62, 0.62));
    far.cubicTo(at(0.78, 0.42), at(0.92, 0.46), at(1.0, 0.56));
    far.lineTo(at(1.0, 1.0));
    far.lineTo(at(0.0, 1.0));
    far.closeSubpath();
    p.setBrush(QColor(70, 132, 88));
    p.drawPath(far);

    QPainterPath near;
    near.moveTo(at(0.0, 0.86));
    near.cubicTo(at(0.35, 0.70), at(0.70, 0.78), at(1.0, 0.74));
    near.lineTo(at(1.0, 1.0));
    near.lineTo(at(0.0, 1.0));
    near.closeSubpath();
    p.setBrush(QColor(104, 178, 60));
    p.drawPath(near);
    p.restore();
}

// Median cut over the opaque pixels' colours: at most `count` colours that
// stand for all of them.
std::vector<QRgb> medianCut(const std::map<QRgb, int>& histogram, std::size_t count)
{
    struct Entry {
        std::array<int, 3> c;
        int n;
    };
    std::vector<std::vector<Entry>> boxes(1);
    for (const auto& [rgb, n] : histogram)
        boxes[0].push_back({{qRed(rgb), qGreen(rgb), qBlue(rgb)}, n});

    // Returns the largest spread of the three channels and sets the axis to that channel. Reds 10
    // to 60, greens 20 to 200 and blues 0 to 30 give 180 and axis 1; on a tie the earlier channel
    // wins.
    const auto widest = [](const std::vector<Entry>& box, int& axis) {
        int best = -1;
        for (int a = 0; a < 3; ++a) {
            int lo = 255, hi = 0;
            for (const Entry& e : box) {
                lo = std::min(lo, e.c[std::size_t(a)]);
                hi = std::max(hi, e.c[std::size_t(a)]);
            }
            if (hi - lo > best) {
                best = hi - lo;
                axis = a;
            }
        }
        return best;
    };

    while (boxes.size() < count) {
        // Split the box with the widest spread, weighted by how much it covers.
        std::size_t pick = boxes.size();
        long pickScore = 0;
        int pickAxis = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].size() < 2)
                continue;
            int axis = 0;
            const int spread = widest(boxes[i], axis);
            long weight = 0;
            for (const Entry& e : boxes[i])
                weight += e.n;
            // A spread of 20 over 100 pixels scores 2000 and is split before a spread of 180 over
            // 10 pixels, which scores 1800.
            const long score = long(spread) * weight;
            if (score > pickScore) {
                pickScore = score;
                pick = i;
                pickAxis = axis;
            }
        }
        if (pick == boxes.size())
            break;
        // This reference may dangle after the push_back below, which can move the boxes, so the
        // lower half is trimmed first.
        std::vector<Entry>& box = boxes[pick];
        const auto a = std::size_t(pickAxis);
        std::stable_sort(box.begin(), box.end(), [a](const Entry& l, const Entry& r) { return l.c[a] < r.c[a]; });
        // The cut halves the number of distinct colours, not of pixels: of five entries two stay
        // and three move. With at least two entries, neither half is empty.
        const std::ptrdiff_t half = std::ptrdiff_t(box.size() / 2);
        std::vector<Entry> upper(box.begin() + half, box.end());
        box.erase(box.begin() + half, box.end());
        boxes.push_back(std::move(upper));
    }

    std::vector<QRgb> palette;
    for (const auto& box : boxes) {
        long sum[3] = {0, 0, 0};
        long n = 0;
        for (const Entry& e : box) {
            for (std::size_t a = 0; a < 3; ++a)
                sum[a] += long(e.c[a]) * e.n;
            n += e.n;
        }
        // The mean is weighted by pixel count, and adding half of n rounds it to the nearest
        // value: 10 twice and 13 three times sum to 59, and (59 + 2) / 5 gives 12 where plain
        // division gives 11.
        palette.push_back(qRgb(int((sum[0] + n / 2) / n), int((sum[1] + n / 2) / n), int((sum[2] + n / 2) / n)));
    }
    return palette;
}

// 256 colours: entry 0 transparent, the rest chosen from the picture.
QImage toIndexed(const QImage& argb)
{
    std::map<QRgb, int> histogram;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            // Palette transparency is all or nothing, so alpha is cut at 128. Setting it to full
            // in the key makes equal colours of different alpha count as one. The mapping loop
            // below must use the same limit.
            if (qAlpha(p) >= 128)
                ++histogram[p | 0xff000000u];
        }
    std::vector<QRgb> palette = medianCut(histogram, 255);
    QList<QRgb> table{qRgba(0, 0, 0, 0)};
    for (QRgb c : palette)
        table.push_back(c);
    // Padding brings the table to 256 entries; no pixel refers to these extra blacks.
    while (table.size() < 256)
        table.push_back(qRgb(0, 0, 0));

    QImage out(argb.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const QRgb p = argb.pixel(x, y);
            int index = 0;
            if (qAlpha(p) >= 128) {
                // A negative best means nothing has been compared yet. The squared distance from
                // (10, 20, 30) to (13, 16, 30) is 9 + 16 + 0 = 25; on a tie the earlier colour
                // stays.
                long best = -1;
                for (std::size_t i = 0; i < palette.size(); ++i) {
                    const long dr = qRed(p) - qRed(palette[i]);
                    const long dg = qGreen(p) - qGreen(palette[i]);
                    const long db = qBlue(p) - qBlue(palette[i]);
                    const long d = dr * dr + dg * dg + db * db;
                    if (best < 0 || d < best) {
                        best = d;
                        // Shifted by one because entry 0 of the table is the transparent one.
                        index = int(i) + 1;
                    }
                }
            }
            out.setPixel(x, y, uint(index));
        }
    return out;
}

}  // namespace

QImage appIcon()
{
    // Drawn four times larger, then scaled down smoothly.
    QImage big(128, 128, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before anything is painted over
    // it.
    big.fill(Qt::transparent);
    {
        // The enclosing block destroys the painter, and so ends the painting, before the image is
        // read for scaling.
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);

        // The print: a white border round the landscape, a faint shadow.
        const QRectF print(4, 12, 108, 84);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        // Painted first and moved by 3 each way, so only a strip at the right and bottom shows
        // beyond the print.
        p.drawRect(print.translated(3, 3));
        p.setBrush(QColor(250, 250, 246));
        p.setPen(QPen(QColor(120, 120, 120), 2));
        p.drawRect(print);
        const QRectF picture = print.adjusted(8, 8, -8, -8);
        paintLandscape(p, picture);

        // The glass: its handle, the lens magnifying what lies beneath, a
        // dark rim and a glint.
        const QPointF lens(78, 64);
        const double radius = 30;
        QPen handle(QColor(92, 52, 24), 16, Qt::SolidLine, Qt::RoundCap);
        p.setPen(handle);
        // 0.75 of the radius each way is 22.5, which starts the handle about 31.8 from the centre;
        // the rim, painted later from 26.5 to 33.5, hides that joint.
        p.drawLine(QPointF(lens.x() + radius * 0.75, lens.y() + radius * 0.75), QPointF(120, 118));
        p.setPen(QPen(QColor(40, 40, 44), 6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(lens.x() + radius * 0.72, lens.y() + radius * 0.72),
                   QPointF(lens.x() + radius * 1.05, lens.y() + radius * 1.05));

        p.save();
        QPainterPath inside;
        inside.addEllipse(lens, radius, radius);
        // Set before the scaling, so the circle keeps its size while its contents grow.
        p.setClipPath(inside);
        // Scales about the lens centre, which stays in place: a point 10 to its right, (88, 64),
        // moves to (94, 64).
        p.translate(lens);
        p.scale(1.6, 1.6);
        p.translate(-lens);
        paintLandscape(p, picture);
        p.restore();

        QRadialGradient glint(lens + QPointF(-10, -12), radius);
        glint.setColorAt(0.0, QColor(255, 255, 255, 120));
        glint.setColorAt(0.5, QColor(255, 255, 255, 20));
        glint.setColorAt(1.0, QColor(255, 255, 255, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glint);
        p.drawEllipse(lens, radius, radius);

        // Without a brush only the outline is painted, which leaves the lens visible and covers
        // the edge of its clip.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(36, 36, 40), 7));
        p.drawEllipse(lens, radius, radius);
    }
    // Averaging leaves edge pixels with partial alpha, which toIndexed then makes either
    // transparent or solid.
    const QImage small = big.convertToFormat(QImage::Format_ARGB32)
                             .scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return toIndexed(small);
}

QImage handCursor()
{
    // X outline, o fill, . transparent.  Row 1, column 12 is the fingertip.
    static const char* const Rows[32] = {
        "................................",
        "...........XXX..................",
        "..........XoooX.................",
        "..........XoooX.................",
        "..........XoooX.................",
        "..........XoooX.................",
        "..........XoooXXX...............",
        "..........XoooXooXXX............",
        "..........XoooXooXooXX..........",
        "..........XoooXooXooXoX.........",
        "..........XoooXooXooXooX........",
        "...XXX....XoooXooXooXooX........",
        "..XoooX...XoooooooooooooX.......",
        "..XooooX..XoooooooooooooX.......",
        "...XooooX.XoooooooooooooX.......",
        "....XooooXXoooooooooooooX.......",
        ".....XoooooooooooooooooooX......",
        "......XooooooooooooooooooX......",
        ".......XoooooooooooooooooX......",
        "........XooooooooooooooooX......",
        ".........XooooooooooooooX.......",
        "..........XooooooooooooX........",
        "...........XoooooooooooX........",
        "...........XoooooooooooX........",
        "...........XXXXXXXXXXXXX........",
        "................................",
        "................................",
        "................................",
        "................................",
        "................................",
        "................................",
        "................................",
    };
    QImage out(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Each row must hold 32 characters, as the index runs to 31 whatever the string's
            // length. A character other than X and o comes out transparent.
            const char c = Rows[y][x];
            out.setPixel(x, y, c == 'X' ? qRgba(0, 0, 0, 255) : c == 'o' ? qRgba(255, 255, 255, 255) : qRgba(0, 0, 0, 0));
        }
    return out;
}
