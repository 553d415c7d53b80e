// The pictures compiled into the core and the sounds beside the program:
// their sizes and formats, the five details of every level photo, the
// thumbnails and the solution circles over them, and the three cues.

#include "frame/SolutionsLayout.h"
#include "levels/LevelTable.h"
#include "platform/PictureNames.h"
#include "platform/Pictures.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr float TwipsPerPx = 15.0f;

// One common format lets pixels be compared channel by channel whatever the file holds. A resource
// that cannot be read stays a null image, with size 0 by 0.
QImage decoded(const char* resource)
{
    return QImage(QString::fromLatin1(resource)).convertToFormat(QImage::Format_RGB32);
}

// The largest difference of the three channels, alpha left out: (10, 20, 30) against (12, 50, 25)
// gives 30.
int pixelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// A pixel belongs to a square when its centre lies inside it.
bool covers(const QRectF& square, int x, int y)
{
    return square.contains(QPointF(x + 0.5, y + 0.5));
}

// Converts a hot spot from twips to photo pixels. Fractions are kept, and covers() decides which
// pixels belong to the square.
QRectF hotSpot(const TwipPoint& spot)
{
    return {spot.left / TwipsPerPx, spot.top / TwipsPerPx, HotSpotSize / TwipsPerPx, HotSpotSize / TwipsPerPx};
}

// The marker's corner lies MarkerOffset up and left of the hot spot's corner, so the offset is
// taken off before the conversion to pixels.
QRectF marker(const TwipPoint& spot)
{
    return {(spot.left - MarkerOffset) / TwipsPerPx, (spot.top - MarkerOffset) / TwipsPerPx,
            MarkerSize / TwipsPerPx, MarkerSize / TwipsPerPx};
}

}  // namespace

TEST(AssetPictures, EveryPictureIsCompiledInAtTheSizeItsLayoutNames)
{
    struct Case {
        const char* resource;
        int width, height;
        const char* format;
    };
    std::vector<Case> cases;
    // Three pictures for each level; the five that belong to no level follow the loop.
    for (int level = 1; level <= LevelCount; ++level) {
        cases.push_back({LevelTable(level).leftPhoto, 330, 500, "jpeg"});
        cases.push_back({LevelTable(level).rightPhoto, 330, 500, "jpeg"});
        cases.push_back({SolutionsLayout(level).picture, ThumbnailWidthPx, ThumbnailHeightPx, "jpeg"});
    }
    cases.push_back({PictureNames::Splash, 302, 299, "jpeg"});
    cases.push_back({PictureNames::About, 150, 211, "jpeg"});
    cases.push_back({PictureNames::End, 359, 500, "jpeg"});
    cases.push_back({PictureNames::AppIcon, 32, 32, "png"});
    cases.push_back({PictureNames::HandPointer, 32, 32, "png"});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.resource);
        QImageReader reader(QString::fromLatin1(c.resource));
        EXPECT_EQ(reader.format(), QByteArray(c.format));
        const QImage image = reader.read();
        // An assertion leaves the whole test, so the cases after an unreadable picture are not
        // looked at; the trace above names the one that failed.
        ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), QSize(c.width, c.height));
    }
}

TEST(AssetPictures, TheIconHas256ColoursAtMost)
{
    const QImage icon(QString::fromLatin1(PictureNames::AppIcon));
    // Only an indexed image has a colour table. colorCount() gives the length of that table, not
    // the number of colours the pixels use.
    EXPECT_EQ(icon.format(), QImage::Format_Indexed8);
    EXPECT_LE(icon.colorCount(), 256);
    EXPECT_GT(icon.colorCount(), 8);  // drawn, not a flat square
}

TEST(AssetPictures, TheHandPointsUpWithItsFingertipAtTheHotSpot)
{
    const QImage hand = QImage(QString::fromLatin1(PictureNames::HandPointer)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_TRUE(hand.hasAlphaChannel());
    // Nothing above the fingertip; the fingertip's row is topmost and holds (12, 1).
    int top = hand.height();
    // The outer loop ends after the first row with a pixel that is not fully transparent, since
    // top then differs from the height. An entirely transparent picture leaves top at the height
    // and fails below.
    for (int y = 0; y < hand.height() && top == hand.height(); ++y)
        for (int x = 0; x < hand.width(); ++x)
            if (qAlpha(hand.pixel(x, y)) > 0)
                top = y;
    EXPECT_EQ(top, 1);
    // The same point is expected as the cursor's hot spot in the next test, so a redrawn hand has
    // to change both.
    EXPECT_EQ(qAlpha(hand.pixel(12, 1)), 255);
    // Around the hand the pointer is see-through.
    for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
        EXPECT_EQ(qAlpha(hand.pixel(corner)), 0) << corner.x() << "," << corner.y();
}

TEST(AssetPictures, ThePointerOverTheClickableLabelsIsTheDrawnHand)
{
    const QCursor hand = HandCursor();
    EXPECT_EQ(hand.shape(), Qt::BitmapCursor) << "the drawn hand, not the platform's pointer";
    EXPECT_EQ(hand.hotSpot(), QPoint(12, 1));
    EXPECT_EQ(hand.pixmap().size(), QSize(32, 32));
}

namespace {

// A message handler is a plain function that can capture nothing, so it collects into this
// file-wide list.
QStringList s_warnings;

void noteWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        s_warnings << message;
}

}  // namespace

TEST(AssetPictures, APictureThatCannotBeLoadedIsEmptyAndNamedInAWarning)
{
    s_warnings.clear();
    // The handler is swapped only around the two loads and put back before the first check, so a
    // failing assertion cannot leave it installed for later tests.
    const QtMessageHandler previous = qInstallMessageHandler(noteWarning);
    const QPixmap missing = loadPicture(":/photos/no-such-photo.jpg");
    const QPixmap present = loadPicture(PictureNames::Splash);
    qInstallMessageHandler(previous);

    EXPECT_TRUE(missing.isNull());
    EXPECT_FALSE(present.isNull());
    // Asserted rather than expected, because the next line reads the first entry.
    ASSERT_EQ(s_warnings.size(), 1) << "one warning, for the missing picture: " << s_warnings.join(" / ").toStdString();
    EXPECT_TRUE(s_warnings[0].contains(":/photos/no-such-photo.jpg")) << s_warnings[0].toStdString();
}

// The parameter is the level number, counted from 1.
class LevelPhotos : public ::testing::TestWithParam<int> {};

TEST_P(LevelPhotos, DifferClearlyInEveryHotSpotAndNowhereOutsideTheMarkers)
{
    const LevelRow& row = LevelTable(GetParam());
    const QImage left = decoded(row.leftPhoto);
    const QImage right = decoded(row.rightPhoto);
    ASSERT_EQ(left.size(), QSize(330, 500));
    // The loops below use the left photo's coordinates for both pictures, so the sizes have to
    // match first.
    ASSERT_EQ(right.size(), left.size());

    for (std::size_t i = 0; i < row.hotSpots.size(); ++i) {
        const QRectF spot = hotSpot(row.hotSpots[i]);
        int clear = 0, pixels = 0;
        for (int y = 0; y < left.height(); ++y)
            for (int x = 0; x < left.width(); ++x)
                if (covers(spot, x, y)) {
                    ++pixels;
                    // A pixel differs clearly when at least one channel is off by 24 or more; 25
                    // such pixels are about 15 percent of a spot's 169.
                    if (pixelDifference(left.pixel(x, y), right.pixel(x, y)) >= 24)
                        ++clear;
                }
        // 13 by 13 pixel centres. A spot reaching past the photo's edge would count fewer, so this
        // also shows that it lies wholly inside.
        EXPECT_EQ(pixels, 169) << "hot spot " << i + 1;
        EXPECT_GE(clear, 25) << "hot spot " << i + 1 << ": too few pixels differ clearly";
    }

    // Outside the five marker squares only the encoder's noise remains.
    int largest = 0;
    double total = 0;
    int outside = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x) {
            // Differences are tolerated in the whole marker square, so a pixel inside any of the
            // markers is left out of the noise figures.
            const bool marked = std::any_of(row.hotSpots.begin(), row.hotSpots.end(),
                                            [&](const TwipPoint& s) { return covers(marker(s), x, y); });
            if (marked)
                continue;
            const int d = pixelDifference(left.pixel(x, y), right.pixel(x, y));
            largest = std::max(largest, d);
            total += d;
            ++outside;
        }
    // The two limits work together: one pixel may be off by 24, but over 1000 pixels the
    // differences may add up to no more than 250.
    EXPECT_LE(largest, 24);
    EXPECT_LE(total / outside, 0.25);
}

TEST_P(LevelPhotos, TheThumbnailIsTheUnalteredPhotoScaledDown)
{
    const int level = GetParam();
    const QImage thumb = decoded(SolutionsLayout(level).picture);
    ASSERT_EQ(thumb.size(), QSize(ThumbnailWidthPx, ThumbnailHeightPx));

    // Closest to its own level's photo, and close enough to be that photo.
    double own = 0, nearestOther = 1e9;
    for (int other = 1; other <= LevelCount; ++other) {
        // The left photo is the reference. Ignoring the aspect ratio gives exactly the thumbnail's
        // size, so equal coordinates can be compared.
        const QImage scaled = decoded(LevelTable(other).leftPhoto)
                                  .scaled(thumb.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        double sum = 0;
        for (int y = 0; y < thumb.height(); ++y)
            for (int x = 0; x < thumb.width(); ++x) {
                const QRgb a = thumb.pixel(x, y), b = scaled.pixel(x, y);
                sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
            }
        // The sum runs over three channels of each pixel, hence the 3: the mean is a difference
        // per channel, from 0 to 255.
        const double mean = sum / (3.0 * thumb.width() * thumb.height());
        if (other == level)
            own = mean;
        else
            nearestOther = std::min(nearestOther, mean);
    }
    EXPECT_LE(own, 3.0);
    // The own photo must win by a clear margin: with a mean of 2.0, every other level's has to be
    // above 6.0.
    EXPECT_LT(own * 3, nearestOther);
}

TEST_P(LevelPhotos, EverySolutionCircleSitsOnItsHotSpot)
{
    const int level = GetParam();
    const LevelRow& row = LevelTable(level);
    const SolutionThumbnail& thumb = SolutionsLayout(level);
    // The casts keep the fraction of the scale from photo to thumbnail. Each axis has its own
    // factor, as the two shapes may differ slightly.
    const double toThumbX = double(ThumbnailWidthPx) / PhotoWidthPx;
    const double toThumbY = double(ThumbnailHeightPx) / PhotoHeightPx;
    for (std::size_t i = 0; i < thumb.circles.size(); ++i) {
        // A circle is stored by its top left corner, so half its size is added to reach the
        // centre.
        const QPointF circle((thumb.circles[i].left + SolutionCircleSize / 2) / TwipsPerPx,
                             (thumb.circles[i].top + SolutionCircleSize / 2) / TwipsPerPx);
        // Circle and hot spot are paired by index, so both tables have to list the details in the
        // same order.
        const QPointF spot = hotSpot(row.hotSpots[i]).center();
        const QPointF scaled(spot.x() * toThumbX, spot.y() * toThumbY);
        // Measured in thumbnail pixels: a circle 6 off across and 8 off down is at 10.0 and just
        // passes.
        const double distance = std::hypot(circle.x() - scaled.x(), circle.y() - scaled.y());
        EXPECT_LE(distance, 10.0) << thumb.circles[i].name << " over hot spot " << i + 1;
    }
}

// Range() leaves out its end, so LevelCount + 1 brings in the last level.
INSTANTIATE_TEST_SUITE_P(Assets, LevelPhotos, ::testing::Range(1, LevelCount + 1));

namespace {

struct Wave {
    // Set only once a data chunk has been read after a format chunk that fits; until then the
    // other fields may be partly filled.
    bool parsed = false;
    int rate = 0;
    std::vector<std::int16_t> samples;

    // With one channel, samples and frames are the same: 22050 samples at a rate of 22050 last 1.0
    // second. A rate of 0 gives 0 instead of a division by zero.
    double seconds() const { return rate ? double(samples.size()) / rate : 0.0; }
};

// A 16-bit PCM mono RIFF wave, chunk by chunk.
Wave readWave(const QString& path)
{
    Wave wave;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return wave;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || bytes.left(4) != "RIFF" || bytes.mid(8, 4) != "WAVE")
        return wave;
    bool format = false;
    // The first chunk follows the 12 bytes of "RIFF", the file's size and "WAVE".
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const auto size = qsizetype(qFromLittleEndian<quint32>(bytes.constData() + at + 4));
        const char* body = bytes.constData() + at + 8;
        // A chunk that claims more bytes than remain ends the reading, with whatever was gathered
        // before it.
        if (at + 8 + size > bytes.size())
            return wave;
        if (id == "fmt " && size >= 16) {
            const auto encoding = qFromLittleEndian<quint16>(body);
            const auto channels = qFromLittleEndian<quint16>(body + 2);
            const auto bits = qFromLittleEndian<quint16>(body + 14);
            wave.rate = int(qFromLittleEndian<quint32>(body + 4));
            // Encoding 1 is plain PCM. Data is taken only after this holds, since its bytes are
            // read as single 16-bit samples.
            format = encoding == 1 && channels == 1 && bits == 16;
        } else if (id == "data" && format) {
            // Stopping at i + 1 drops an odd last byte instead of reading past the chunk.
            for (qsizetype i = 0; i + 1 < size; i += 2)
                wave.samples.push_back(qFromLittleEndian<qint16>(body + i));
            wave.parsed = true;
        }
        // RIFF pads a chunk of odd size with one byte that the size does not count: a size of 5
        // moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return wave;
}

// Loudness as a share of full scale: a steady value of 3277 gives about 0.1, and no samples give
// 0.
double rms(const Wave& w)
{
    double sum = 0;
    for (std::int16_t s : w.samples)
        sum += double(s) * s;
    return w.samples.empty() ? 0.0 : std::sqrt(sum / double(w.samples.size())) / 32768.0;
}

// Sign changes a second: high for a bright sound, low for a deep one.
double crossingsPerSecond(const Wave& w)
{
    int crossings = 0;
    for (std::size_t i = 1; i < w.samples.size(); ++i)
        if ((w.samples[i - 1] < 0) != (w.samples[i] < 0))
            ++crossings;
    return crossings / w.seconds();
}

QString soundPath(const char* name)
{
    // Taken from the program's own directory, so the working directory of the test run does not
    // matter.
    return QCoreApplication::applicationDirPath() + "/X/" + name;
}

}  // namespace

TEST(AssetSounds, TheThreeCuesAre16BitMonoWavesThatCanBeHeard)
{
    struct Case {
        const char* name;
        double shortest, longest;  // seconds
    };
    const Case cases[] = {{"true.wav", 0.1, 1.0}, {"false.wav", 0.1, 1.0}, {"clap.wav", 1.0, 5.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Wave wave = readWave(soundPath(c.name));
        ASSERT_TRUE(wave.parsed);
        EXPECT_TRUE(wave.rate == 22050 || wave.rate == 44100) << wave.rate;
        EXPECT_GE(wave.seconds(), c.shortest);
        EXPECT_LE(wave.seconds(), c.longest);
        // About 655 of 32768, which a silent or nearly silent file does not reach.
        EXPECT_GT(rms(wave), 0.02);
    }
}

TEST(AssetSounds, AFindSoundsBrighterThanAMiss)
{
    const Wave find = readWave(soundPath("true.wav"));
    const Wave miss = readWave(soundPath("false.wav"));
    ASSERT_TRUE(find.parsed && miss.parsed);
    // A pure tone changes sign twice in each period, so 1000 crossings correspond to about 500 Hz
    // and the 500 below to about 250 Hz.
    EXPECT_GT(crossingsPerSecond(find), 1000.0);
    EXPECT_LT(crossingsPerSecond(miss), 500.0);
}
