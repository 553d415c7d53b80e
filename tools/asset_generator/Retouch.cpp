/*
 * Makes one soft-edged local change to a photo. applyDetail walks the square around the detail's
 * centre, weighs each pixel by its distance from that centre, works out a new colour and mixes it
 * with the old one. Recolouring works in hue, saturation and lightness; the other kinds fetch a
 * patch through sourceOf, which maps a shown point back to where its content comes from. That
 * patch is then healed by EdgeCorrection, lightened or added as a glow. Reading goes to one image
 * and writing to another of the same size, so the caller must keep the two apart.
 */
#include "Retouch.h"

#include <QColor>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

using Rgb = std::array<float, 3>;

// Clamping repeats the border pixels outwards, so that samples, rings and patches may reach past
// the photo's edge without an invalid read.
Rgb pixelAt(const QImage& image, int x, int y)
{
    x = std::clamp(x, 0, image.width() - 1);
    y = std::clamp(y, 0, image.height() - 1);
    const QRgb p = image.pixel(x, y);
    return {float(qRed(p)), float(qGreen(p)), float(qBlue(p))};
}

// Bilinear sample at a point in pixel space (pixel centres at +0.5).
Rgb sample(const QImage& image, QPointF at)
{
    // Taking off the half puts pixel centres on whole numbers: x = 10.5 gives pixel 10 alone, x =
    // 11.0 gives an even mix of pixels 10 and 11.
    const double fx = at.x() - 0.5;
    const double fy = at.y() - 0.5;
    // floor, not a plain cast, because a cast rounds towards zero: -0.3 must give cell -1 with
    // weight 0.7, not cell 0 with a negative weight.
    const int x0 = int(std::floor(fx));
    const int y0 = int(std::floor(fy));
    const float tx = float(fx - x0);
    const float ty = float(fy - y0);
    const Rgb a = pixelAt(image, x0, y0), b = pixelAt(image, x0 + 1, y0);
    const Rgb c = pixelAt(image, x0, y0 + 1), d = pixelAt(image, x0 + 1, y0 + 1);
    Rgb out{};
    for (std::size_t i = 0; i < 3; ++i) {
        const float top = a[i] + (b[i] - a[i]) * tx;
        const float bottom = c[i] + (d[i] - c[i]) * tx;
        out[i] = top + (bottom - top) * ty;
    }
    return out;
}

// Dividing the height by squash turns an ellipse into a circle, so one radius serves both axes.
// With radius 7 and squash 0.7 the edge lies 7 pixels to the side but 4.9 above; squash must not
// be zero.
float discDistance(QPointF p, QPointF centre, float squash)
{
    const double dx = p.x() - centre.x();
    const double dy = (p.y() - centre.y()) / double(squash);
    return float(std::sqrt(dx * dx + dy * dy));
}

// Rises from 0 to 1 with level ends, so no visible edge appears where a fade starts or stops. A
// quarter of the way gives 0.156. The two edges must differ, since their difference is the
// divisor.
float smoothstep(float edge0, float edge1, float v)
{
    const float t = std::clamp((v - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float strength(QPointF p, QPointF centre, const Detail& d)
{
    const float r = discDistance(p, centre, d.squash);
    return 1.0f - smoothstep(d.radius, d.radius + d.feather, r);
}

// The colour of the thin ring just outside a detail's reach around
// `centre`: what the surroundings look like there.  The median of each
// channel, so that a bright thing crossing the ring does not tint it.
Rgb ringColour(const QImage& image, QPointF centre, const Detail& d)
{
    // The ring is a true circle even for a squashed detail. It starts at the longer half-axis, so
    // it clears the whole ellipse.
    const float inner = detailReach(d);
    const float outer = inner + 2.5f;
    std::array<std::vector<float>, 3> values;
    const int span = int(std::ceil(outer)) + 1;
    for (int y = -span; y <= span; ++y) {
        for (int x = -span; x <= span; ++x) {
            const QPointF p(std::floor(centre.x()) + x + 0.5, std::floor(centre.y()) + y + 0.5);
            const float r = discDistance(p, centre, 1.0f);
            if (r < inner || r > outer)
                continue;
            const Rgb c = sample(image, p);
            for (std::size_t i = 0; i < 3; ++i)
                values[i].push_back(c[i]);
        }
    }
    Rgb out{};
    for (std::size_t i = 0; i < 3; ++i) {
        auto& v = values[i];
        // nth_element only puts the middle value in its place, which is all the median needs. For
        // an even count this is the upper of the two middle values.
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        out[i] = v[v.size() / 2];
    }
    return out;
}

Rgb recoloured(const Rgb& c, const Detail& d)
{
    const QColor in = QColor::fromRgbF(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f);
    float h = 0, s = 0, l = 0, a = 0;
    in.getHslF(&h, &s, &l, &a);
    if (h < 0)
        h = 0;  // grey: no hue of its own
    // A fixed hue wins over hueTurn. The added 1 keeps fmod's argument from going negative for
    // turns down to -360: hue 0.1 turned by -90 degrees gives 0.1 - 0.25 + 1 = 0.85.
    h = d.hue >= 0 ? d.hue / 360.0f : std::fmod(h + d.hueTurn / 360.0f + 1.0f, 1.0f);
    // The replacement comes first and the factor second, so the factor scales a set saturation as
    // well.
    s = std::clamp((d.setSaturation >= 0 ? d.setSaturation : s) * d.saturation, 0.0f, 1.0f);
    l = std::clamp(l + d.lightness, 0.0f, 1.0f);
    const QColor out = QColor::fromHslF(h, s, l);
    return {out.redF() * 255.0f, out.greenF() * 255.0f, out.blueF() * 255.0f};
}

float luminance(const Rgb& c)
{
    return 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2];
}

float colourDistance(const Rgb& a, const Rgb& b)
{
    const float dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
    return std::sqrt(dr * dr + dg * dg + db * db);
}

}  // namespace

float detailReach(const Detail& detail)
{
    // Only a squash above 1 lengthens the reach; below 1 the width is still the longer half-axis.
    // Radius 5.5, feather 2 and squash 1.7 give 12.75.
    return (detail.radius + detail.feather) * std::max(1.0f, detail.squash);
}

namespace {

// Where a geometric detail takes the content shown at p.
QPointF sourceOf(QPointF p, QPointF centre, const Detail& d)
{
    switch (d.kind) {
    case DetailKind::Remove:
    case DetailKind::Add:
        return p + d.from;
    case DetailKind::Mirror: {
        // Reflects r about the line's unit vector u. At 90 degrees u is (0, 1), so (3, 2) from the
        // centre reads from (-3, 2), a left-right flip.
        const double a = double(d.axis) * 3.14159265358979 / 180.0;
        const QPointF u(std::cos(a), std::sin(a));
        const QPointF r = p - centre;
        const double along = r.x() * u.x() + r.y() * u.y();
        return centre + 2.0 * along * u - r;
    }
    case DetailKind::Move:
        // Subtracted because the mapping runs backwards: with from = (0, 7) each pixel shows what
        // was 7 above it, so the thing moves down.
        return p - d.from;
    case DetailKind::Recolour:
        break;
    }
    return p;
}

// The mean of nine samples one pixel apart, so that grain in a single pixel does not set the
// correction along a stretch of edge.
Rgb boxSample(const QImage& image, QPointF at)
{
    Rgb sum{};
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const Rgb c = sample(image, at + QPointF(dx, dy));
            for (std::size_t i = 0; i < 3; ++i)
                sum[i] += c[i] / 9.0f;
        }
    return sum;
}

// Healing: a moved, mirrored or copied patch is corrected by the difference
// between what surrounds the detail and what surrounded the patch, measured
// along the detail's edge and spread smoothly inwards, so that the patch
// meets the photo without a seam and keeps only its own texture and shapes.
class EdgeCorrection {
public:
    EdgeCorrection(const QImage& original, QPointF centre, const Detail& d)
    {
        const float r = d.radius + d.feather;
        for (int k = 0; k < Points; ++k) {
            const double a = 2.0 * 3.14159265358979 * k / Points;
            // These points lie on the ellipse where strength has just fallen to zero, the line on
            // which patch and photo have to agree.
            const QPointF b(centre.x() + r * std::cos(a), centre.y() + r * d.squash * std::sin(a));
            const Rgb target = boxSample(original, b);
            const Rgb patch = boxSample(original, sourceOf(b, centre, d));
            m_points[std::size_t(k)] = b;
            for (std::size_t i = 0; i < 3; ++i)
                m_differences[std::size_t(k)][i] = target[i] - patch[i];
        }
    }

    Rgb at(QPointF p) const
    {
        Rgb sum{};
        double total = 0;
        for (std::size_t k = 0; k < Points; ++k) {
            const double dx = p.x() - m_points[k].x(), dy = p.y() - m_points[k].y();
            // Near edge points count most. The 0.25 caps a weight at 4 and avoids a division by
            // zero when p falls on an edge point.
            const double w = 1.0 / (dx * dx + dy * dy + 0.25);
            total += w;
            for (std::size_t i = 0; i < 3; ++i)
                sum[i] += float(w) * m_differences[k][i];
        }
        // Makes the weights add up to one: if the difference is 20 all round the edge, the
        // correction is 20 everywhere inside.
        for (auto& v : sum)
            v = float(v / total);
        return sum;
    }

private:
    static constexpr int Points = 64;
    std::array<QPointF, Points> m_points{};
    std::array<Rgb, Points> m_differences{};
};

}  // namespace

// Where two details overlap, the later call replaces what the earlier one wrote there, because the
// mix starts from the original pixel again.
void applyDetail(QImage& photo, const QImage& original, QPointF centre, const Detail& d)
{
    const Rgb surroundings = ringColour(original, centre, d);
    const Rgb patchSurroundings = d.blend == Blend::Glow ? ringColour(original, sourceOf(centre, centre, d), d) : Rgb{};
    const bool heal = d.kind != DetailKind::Recolour && d.blend == Blend::Heal;
    const EdgeCorrection correction(original, centre, d);

    // The extra pixel makes up for the centre's fraction, which floor drops below.
    const int reach = int(std::ceil(detailReach(d))) + 1;
    const int cx = int(std::floor(centre.x()));
    const int cy = int(std::floor(centre.y()));
    for (int y = cy - reach; y <= cy + reach; ++y) {
        for (int x = cx - reach; x <= cx + reach; ++x) {
            if (x < 0 || y < 0 || x >= photo.width() || y >= photo.height())
                continue;
            const QPointF p(x + 0.5, y + 0.5);
            float alpha = strength(p, centre, d);
            if (alpha <= 0.0f)
                continue;
            const Rgb here = pixelAt(original, x, y);
            Rgb changed{};
            if (d.kind == DetailKind::Recolour) {
                changed = recoloured(here, d);
                // Colours close to the surroundings stay as they are. With objectContrast 130, a
                // distance of 65 gives no change, 97.5 half of it and 130 the full change.
                if (d.objectContrast > 0)
                    alpha *= smoothstep(d.objectContrast * 0.5f, d.objectContrast, colourDistance(here, surroundings));
            } else {
                changed = sample(original, sourceOf(p, centre, d));
                const Rgb fix = heal ? correction.at(p) : Rgb{};
                if (d.blend == Blend::Glow) {
                    const float light = luminance(changed);
                    // Light up to the level of the patch's own surroundings is background and is
                    // not carried over. With patch 150 and surroundings 50, the excess is 100, and
                    // a red of 180 adds 100 * 180 / 150 = 120. The floor of 1 keeps a black patch
                    // from dividing by zero.
                    const float excess = std::max(0.0f, light - luminance(patchSurroundings));
                    for (std::size_t i = 0; i < 3; ++i)
                        changed[i] = here[i] + excess * changed[i] / std::max(light, 1.0f);
                } else if (d.blend == Blend::Lighten) {
                    for (std::size_t i = 0; i < 3; ++i)
                        changed[i] = std::max(here[i], changed[i]);
                } else {
                    for (std::size_t i = 0; i < 3; ++i)
                        changed[i] += fix[i];
                }
            }
            int channel[3];
            for (std::size_t i = 0; i < 3; ++i) {
                const float v = here[i] + (changed[i] - here[i]) * alpha;
                // Glow and healing can push a channel past 0 or 255, and qRgb would keep only its
                // low eight bits, so the clamp has to come first.
                channel[i] = std::clamp(int(std::lround(v)), 0, 255);
            }
            // Needs a direct-colour photo such as RGB32; in an indexed image setPixel would take
            // the value for a colour table index.
            photo.setPixel(x, y, qRgb(channel[0], channel[1], channel[2]));
        }
    }
}
