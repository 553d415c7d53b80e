#pragma once

#include <QImage>
#include <QPointF>

// Small local changes to a photo, each confined to a soft disc around a
// centre: the changed pixels fade into the untouched ones over the last
// `feather` pixels, so that nothing outside centre +- (radius + feather)
// moves.
enum class DetailKind {
    Recolour,  // the thing under the disc changes colour
    Remove,    // the thing is painted over with texture from `from`
    Add,       // a thing found at `from` is copied in
    Mirror,    // the content is flipped about a line through the centre
    Move,      // the content is shifted by `from` (a thing moves)
};

// How a copied, moved or mirrored patch is laid into the photo.
enum class Blend {
    Heal,     // corrected along the edge to what surrounds it there, so only its
              // shapes and texture show
    Lighten,  // the lighter of patch and photo, channel by channel: a lamp or a
              // star laid over a dark sky
    Glow,     // only the light by which the patch outshines its own surroundings is
              // added, in the patch's tint: a glint or a galaxy laid over anything
};

struct Detail {
    DetailKind kind = DetailKind::Recolour;
    float radius = 6;          // full strength within this distance, pixels
    float feather = 3;         // then fading to nothing over this width
    float squash = 1;          // the disc's height over its width
    QPointF from{};            // Remove, Add: where the patch comes from, relative to the
                               // centre; Move: how far the content moves
    Blend blend = Blend::Heal; // Remove, Add, Mirror, Move: how the patch meets the photo
    float axis = 90;           // Mirror: the mirror line, degrees from the x axis (90: left-right)

    // Recolour, in hue, saturation and lightness:
    float hue = -1;            // the new hue in degrees, or -1 to turn it by hueTurn
    float hueTurn = 0;
    float setSaturation = -1;  // the new saturation 0..1, or -1 to keep it
    float saturation = 1;      // then multiplied by this
    float lightness = 0;       // added, -1..1
    float objectContrast = 0;  // if > 0, only colours at least about this far (RGB distance)
                               // from the surroundings change: the thing, not its ground
};

// How far from its centre a detail reaches, in pixels.
float detailReach(const Detail& detail);

// Applies `detail` centred at `centre` (pixel coordinates, pixel (x, y)
// covering [x, x+1) x [y, y+1)).  Every sample is taken from `original`,
// so details never see one another.
void applyDetail(QImage& photo, const QImage& original, QPointF centre, const Detail& detail);
