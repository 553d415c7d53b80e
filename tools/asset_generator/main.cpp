// Derives every picture and sound of the game: the level photos and their
// altered copies (details placed on the level table's hot spots), the
// thumbnails, the splash, about and end photos, the icon, the hand pointer
// and the three cues.
//
//   talpi_asset_generator [source folder] [output folder]

#include "Drawings.h"
#include "Retouch.h"
#include "Scenes.h"
#include "Sounds.h"
#include "levels/LevelTable.h"

#include <QColorSpace>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QRectF>
#include <QTextStream>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace {

constexpr int JpegQuality = 92;
constexpr int ThumbWidth = 209;
constexpr int ThumbHeight = 300;
// A twip is 1/1440 inch, so at 96 dots an inch a pixel is 15 twips.
constexpr float TwipsPerPixel = 15.0f;

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

// Errors travel as exceptions up to main, which prints the reason and returns a failure code.
// Callers therefore need no return after it. Files already written stay on disk.
[[noreturn]] void fail(const QString& why)
{
    throw std::runtime_error(why.toStdString());
}

QImage cropScaled(const QString& sourceDir, const PhotoCrop& photo, QSize size)
{
    const QString path = sourceDir + "/" + QString::fromLatin1(photo.file);
    QImage source(path);
    // Null both when the file is missing and when Qt cannot decode it.
    if (source.isNull())
        fail("cannot read " + path);
    // QImage::copy fills the parts of a crop beyond the image with blank pixels instead of
    // failing, so a wrong crop has to be caught here.
    if (!source.rect().contains(photo.crop))
        fail(QString("crop outside %1").arg(path));
    // Cropping before scaling keeps pixels outside the crop from blending into the border. The
    // aspect ratio is ignored, so a crop whose proportions differ from those of size comes out
    // stretched. RGB32 gives applyDetail pixels it can set directly.
    QImage image = source.convertToFormat(QImage::Format_RGB32)
                       .copy(photo.crop)
                       .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Drops only the colour space tag; the pixel values stay as they were decoded.
    image.setColorSpace(QColorSpace());
    image.setDotsPerMeterX(3780);  // 96 dpi, whatever the source said
    image.setDotsPerMeterY(3780);
    return image;
}

void makeFolder(const QString& path)
{
    // mkpath also makes missing parents and succeeds if the folder is already there, so the tool
    // can run again over its own output.
    if (!QDir().mkpath(path))
        fail("cannot make " + path);
}

// A quality of -1 leaves the choice to the format's default, as for the PNG files.
void writeImage(const QImage& image, const QString& path, const char* format, int quality = -1)
{
    QImageWriter writer(path, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        fail("cannot write " + path + ": " + writer.errorString());
}

void writeBytes(const QByteArray& bytes, const QString& path)
{
    QFile file(path);
    // A short write counts as a failure too, so a full disk does not pass unnoticed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        fail("cannot write " + path);
}

// A resource path of the level table (":/photos/x.jpg") as a file in `dir`.
QString fileFor(const QString& dir, const char* resource)
{
    QString name = QString::fromLatin1(resource);
    if (name.startsWith(":/"))
        name = name.mid(2);
    return dir + "/" + name;
}

QRectF hotSpotRect(const TwipPoint& spot)
{
    return {spot.left / TwipsPerPixel, spot.top / TwipsPerPixel, HotSpotSize / TwipsPerPixel,
            HotSpotSize / TwipsPerPixel};
}

QRectF markerRect(const TwipPoint& spot)
{
    // The marker's corner is the hot spot's corner less MarkerOffset on both axes, and its size is
    // separate from the hot spot's.
    return {(spot.left - MarkerOffset) / TwipsPerPixel, (spot.top - MarkerOffset) / TwipsPerPixel,
            MarkerSize / TwipsPerPixel, MarkerSize / TwipsPerPixel};
}

// The largest difference in a single channel, not a sum: (10, 20, 30) against (12, 50, 30) gives
// 30.
int pixelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

bool insideAnyMarker(const LevelRow& row, int x, int y)
{
    // A pixel belongs to a marker if its centre does, the same half-pixel convention that
    // applyDetail uses.
    const QPointF centre(x + 0.5, y + 0.5);
    return std::any_of(row.hotSpots.begin(), row.hotSpots.end(),
                       [&](const TwipPoint& spot) { return markerRect(spot).contains(centre); });
}

// How many of the hot spot's pixels differ clearly (by 24 or more in some channel).
int clearlyChanged(const QImage& a, const QImage& b, const TwipPoint& spot)
{
    // Both images are read at the same coordinates, so b must be at least as large as a.
    const QRectF r = hotSpotRect(spot);
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (r.contains(QPointF(x + 0.5, y + 0.5)) && pixelDifference(a.pixel(x, y), b.pixel(x, y)) >= 24)
                ++n;
    return n;
}

// Retouches a copy of the cropped photo, checks it in memory, and only then writes the pair and
// the thumbnail. A detail that spills out of its marker thus stops the run before this level's
// files are touched. The files are finally read back to report how much of each change survived
// compression.
void makeLevel(int level, const QString& sourceDir, const QString& outDir)
{
    const LevelRow& row = LevelTable(level);
    const LevelScene& scene = levelScene(level);
    const QImage left = cropScaled(sourceDir, scene.photo, QSize(int(PhotoWidthPx), int(PhotoHeightPx)));
    QImage right = left;
    for (std::size_t i = 0; i < row.hotSpots.size(); ++i) {
        // Hot spots and details are paired by index, so their order in the level table and in the
        // scene must agree.
        const QPointF centre = hotSpotRect(row.hotSpots[i]).center();
        // Each detail reads from left and writes to right, so left must stay unchanged throughout
        // the loop.
        applyDetail(right, left, centre, scene.details[i]);
    }
    // Nothing may change outside the marker squares.
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x)
            if (left.pixel(x, y) != right.pixel(x, y) && !insideAnyMarker(row, x, y))
                fail(QString("level %1: pixel %2,%3 changed outside the markers").arg(level).arg(x).arg(y));

    const QString leftPath = fileFor(outDir, row.leftPhoto);
    const QString rightPath = fileFor(outDir, row.rightPhoto);
    writeImage(left, leftPath, "jpg", JpegQuality);
    writeImage(right, rightPath, "jpg", JpegQuality);
    // Taken from the unaltered photo, so the thumbnail shows none of the details.
    const QImage thumb = left.scaled(ThumbWidth, ThumbHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    writeImage(thumb, QString("%1/photos/thumb%2.jpg").arg(outDir).arg(level), "jpg", JpegQuality);

    // What a player will compare: the decoded files.
    const QImage a = QImage(leftPath).convertToFormat(QImage::Format_RGB32);
    const QImage b = QImage(rightPath).convertToFormat(QImage::Format_RGB32);
    // A low count here means that a detail is hard to see in the finished files; it is reported
    // and does not stop the run.
    out() << "level " << level << ": clearly changed pixels of each hot spot";
    for (const TwipPoint& spot : row.hotSpots)
        out() << " " << clearlyChanged(a, b, spot);
    // JPEG is lossy, and the two photos are compressed separately, so the decoded files can differ
    // outside the markers even though the check above passed. These figures show by how much.
    int leak = 0;
    double sum = 0;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!insideAnyMarker(row, x, y)) {
                const int d = pixelDifference(a.pixel(x, y), b.pixel(x, y));
                leak = std::max(leak, d);
                sum += d;
                ++n;
            }
    out() << "; outside the markers: largest difference " << leak << ", mean "
          << QString::number(sum / n, 'f', 3) << Qt::endl;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Both arguments are optional and positional: the output folder can be given only after the
    // source folder. The defaults are macros fixed when the tool is built.
    const QString sourceDir = args.size() > 1 ? args[1] : QStringLiteral(TALPI_PHOTO_SOURCE);
    const QString outDir = args.size() > 2 ? args[2] : QStringLiteral(TALPI_ASSETS_DIR);
    try {
        // Made first, because neither QFile nor QImageWriter creates missing folders.
        for (const char* sub : {"photos", "icons", "cursors", "X"})
            makeFolder(outDir + "/" + sub);
        // Levels count from 1, as levelScene expects.
        for (int level = 1; level <= LevelCount; ++level)
            makeLevel(level, sourceDir, outDir);
        for (const StillPhoto& still : stillPhotos())
            writeImage(cropScaled(sourceDir, still.photo, QSize(still.width, still.height)),
                       outDir + "/photos/" + QString::fromLatin1(still.name), "jpg", JpegQuality);
        writeImage(appIcon(), outDir + "/icons/AppIcon.png", "png");
        writeImage(handCursor(), outDir + "/cursors/HandCursor.png", "png");
        writeBytes(findSound(), outDir + "/X/true.wav");
        writeBytes(missSound(), outDir + "/X/false.wav");
        writeBytes(applauseSound(), outDir + "/X/clap.wav");
    } catch (const std::exception& e) {
        // Reached through fail as well as through the out_of_range that levelScene throws for an
        // unknown level.
        QTextStream(stderr) << "talpi_asset_generator: " << e.what() << Qt::endl;
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
