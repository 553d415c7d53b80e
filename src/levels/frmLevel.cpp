/*
 * Builds a level screen from its table row and plays the level on it. Clicks on hot spots change
 * Found, Missing and Score, and clicks elsewhere on the right photo can add to Ticks. The timer
 * handler reads this state to draw the bar, call time or finish the level, so a fifth find takes
 * effect at the next tick, not in the click. Form_Load must run before play, since it sets the
 * counts and hides the markers.
 */
#include "levels/frmLevel.h"

#include "levels/sound.h"
#include "platform/AppPath.h"
#include "platform/Colours.h"
#include "platform/Fonts.h"
#include "platform/GameTimer.h"
#include "platform/Label.h"
#include "platform/MessageBoxes.h"
#include "platform/PictureBox.h"
#include "platform/Pictures.h"
#include "platform/Shape.h"
#include "platform/SystemMenu.h"
#include "platform/Termination.h"
#include "program/Forms.h"
#include "program/LevelContainer.h"
#include "program/Module1.h"

#include <QMdiArea>
#include <QMdiSubWindow>

Instance<frmLevel> forms::frmLevel1{[] { return new frmLevel(1, levelContainer()); }};
Instance<frmLevel> forms::FrmLevel2{[] { return new frmLevel(2, levelContainer()); }};
Instance<frmLevel> forms::frmLevel3{[] { return new frmLevel(3, levelContainer()); }};
Instance<frmLevel> forms::frmLevel4{[] { return new frmLevel(4, levelContainer()); }};
Instance<frmLevel> forms::frmLevel5{[] { return new frmLevel(5, levelContainer()); }};

// The array must follow the level numbers: level 2 gives index 1, FrmLevel2. LevelTable throws for
// a number outside 1 to 5, so the index stays in range.
Instance<frmLevel>& forms::levelScreen(int level)
{
    Instance<::frmLevel>* const screens[] = {&frmLevel1, &FrmLevel2, &frmLevel3, &frmLevel4, &frmLevel5};
    return *screens[LevelTable(level).level - 1];
}

namespace {

PictureBox* photo(QWidget* parent, const char* name, const TwipRect& r, const char* picture)
{
    auto* box = new PictureBox(parent, r.left, r.top, r.width, r.height);
    box->setObjectName(QString::fromLatin1(name));
    box->setPicture(loadPicture(picture));
    return box;
}

QString particolariCaption(std::int16_t missing)
{
    return QStringLiteral("Particolari mancanti: ") + QString::number(missing);
}

QString scoreCaption(std::int16_t score)
{
    return QStringLiteral("Punteggio: ") + QString::number(score);
}

}  // namespace

frmLevel::frmLevel(int level, QMdiArea* container) : m_row(LevelTable(level))
{
    setObjectName(QString::fromLatin1(m_row.screenName));
    setPlayerCanClose(false);
    setBackgroundColour(this, SysColours::MenuText);
    resize(px(m_row.designWidth), px(m_row.designHeight));

    PicLeft = photo(this, "PicLeft", m_row.picLeft, m_row.leftPhoto);
    PicRight = photo(this, "PicRight", m_row.picRight, m_row.rightPhoto);
    tmrUpdate = new GameTimer(PicLeft, 100, true);
    tmrUpdate->setObjectName(QStringLiteral("tmrUpdate"));

    const LabelLook counts{.back = SysColours::MenuText, .fore = SysColours::HighlightText, .autoSize = true};
    lblParticolari = layoutLabel(this, "lblParticolari", m_row.lblParticolari, QStringLiteral("**"), tahoma(9.0f),
                                 Qt::AlignLeft, counts);
    lblLivello = layoutLabel(this, "lblLivello", m_row.lblLivello, QStringLiteral("***"), tahoma(9.0f),
                             Qt::AlignHCenter, counts);
    lblScore = layoutLabel(this, "lblScore", m_row.lblScore, QStringLiteral("123456"), tahoma(9.0f), Qt::AlignRight,
                           counts);

    const TwipRect& bar = m_row.picProgress;
    picProgress = new PictureBox(this, bar.left, bar.top, bar.width, bar.height, PictureBox::Border::FlatSingle);
    picProgress->setObjectName(QStringLiteral("picProgress"));
    picProgress->setBackColour(SysColours::WindowBackground);
    picProgress->setForeColour(SysColours::WindowText);
    picProgressSlide = new PictureBox(picProgress->inside(), 0, 0, 2040, 405);
    picProgressSlide->setObjectName(QStringLiteral("picProgressSlide"));
    picProgressSlide->setBackColour(SysColours::Highlight);
    picProgressSlide->setForeColour(SysColours::WindowText);

    for (std::size_t i = 0; i < 5; ++i) {
        const TwipPoint& at = m_row.markerLayout[i];
        shpFind[i] = new Shape(PicRight->inside(), Shape::Kind::Rectangle, at.left, at.top, MarkerSize, MarkerSize,
                               MarkerBorderPixels, m_row.markerColour);
        shpFind[i]->setObjectName(QStringLiteral("shpFind%1").arg(i + 1));
    }
    // Made after the markers because Qt stacks a later sibling on top: a found spot stays above
    // its marker and keeps taking its own clicks.
    for (std::size_t i = 0; i < 5; ++i) {
        const TwipPoint& at = m_row.hotSpots[i];
        lblFind[i] = new Label(PicRight->inside(), at.left, at.top, HotSpotSize, HotSpotSize);
        lblFind[i]->setObjectName(QStringLiteral("lblFind%1").arg(i + 1));
        lblFind[i]->setTransparent();
        connect(lblFind[i], &Label::clicked, this, handler([this, i] { lblFind_Click(static_cast<int>(i)); }));
    }

    connect(PicLeft, &PictureBox::clicked, this, handler([this] { PicLeft_Click(); }));
    connect(PicRight, &PictureBox::clicked, this, handler([this] { PicRight_Click(); }));
    tmrUpdate->setHandler(handler([this] { tmrUpdate_Timer(); }));

    // A child window of its container, with no border and no title bar.
    m_window = container->addSubWindow(this, Qt::FramelessWindowHint);
    m_window->setObjectName(objectName() + QStringLiteral("Window"));
    m_window->resize(size());
}

// Form shows, moves, hides and deletes the widget returned here. Once the sub-window exists that
// must be the sub-window, which owns the form, so deleting it deletes both. Until then the form
// stands for itself.
QWidget* frmLevel::windowWidget()
{
    return m_window ? static_cast<QWidget*>(m_window) : this;
}

// removeSubWindow takes the window out of the area without deleting it; Form::destroyWindow does
// that later.
void frmLevel::detachWindow()
{
    if (m_window && m_window->mdiArea())
        m_window->mdiArea()->removeSubWindow(m_window);
}

void frmLevel::Form_Load()
{
    RemoveCloseCommand(m_window);
    StartAndStopProgress();
    tmrUpdate->setEnabled(true);
    LevelDone = VbFalse;
    ResettaCerchietti();
    TrovatoFalse();
    Missing = 5;
    Score = 0;
    lblParticolari->setCaption(particolariCaption(Missing));
    lblScore->setCaption(scoreCaption(Score));
}

// Leaves Ticks, Found, Missing and Score alone, so another activation during play does not disturb
// them. The size is applied to the sub-window, through windowWidget().
void frmLevel::Form_Activate()
{
    setWidth(ActivatedWidth);
    setHeight(ActivatedHeight);
    lblLivello->setCaption(QString::fromLatin1(m_row.caption));
    if (m_row.level == 2)
        SolutionsSeen = VbFalse;
}

void frmLevel::ResettaCerchietti()
{
    for (Shape* marker : shpFind)
        marker->hide();
}

void frmLevel::TrovatoFalse()
{
    Found.fill(VbFalse);
}

void frmLevel::StartAndStopProgress()
{
    picProgress->cls();
    picProgress->setForeColour(Colours::White);
    picProgress->setBackColour(Colours::Black);
    picProgress->hide();
    picProgressSlide->cls();
    picProgressSlide->setBackColour(Colours::Green);
    picProgressSlide->setForeColour(Colours::White);
    picProgressSlide->moveTo(0, 0, 1, picProgress->scaleHeight());
    picProgressSlide->hide();
}

// Percentage is a fraction from 0 to 1: 40 ticks give 0.4, and the slide covers 0.4 of the bar's
// inner width.
void frmLevel::UpdateProgress(float Percentage)
{
    picProgress->show();
    picProgressSlide->show();
    picProgress->cls();
    picProgressSlide->cls();
    const float width = picProgress->scaleWidth() * Percentage;
    picProgressSlide->setWidthTwips(width);
    picProgress->refresh();
    picProgressSlide->refresh();
}

void frmLevel::AggiornaParticolare()
{
    Missing = static_cast<std::int16_t>(Missing - 1);
    lblParticolari->setCaption(particolariCaption(Missing));
}

void frmLevel::AggiornaPunteggio()
{
    Score = static_cast<std::int16_t>(Score + m_row.pointsPerFind);
    lblScore->setCaption(scoreCaption(Score));
}

void frmLevel::lblFind_Click(int index)
{
    const auto i = static_cast<std::size_t>(index);
    // A second click on a found spot must not count, or it would score again and lower Missing
    // twice.
    if (Found[i] == VbTrue)
        return;
    AggiornaParticolare();
    AggiornaPunteggio();
    PlayWave(AppPath() + QLatin1String(FindCue));
    // Hot spots never move: their place is the layout's.
    const auto top = static_cast<std::int16_t>(m_row.hotSpots[i].top);
    const auto left = static_cast<std::int16_t>(m_row.hotSpots[i].left);
    shpFind[i]->show();
    Found[i] = VbTrue;
    // A hot spot at {1920, 720} puts its marker at {1820, 620}. The 405-twip square then reaches
    // 100 twips beyond the 195-twip spot above and left, 110 below and right.
    shpFind[i]->moveTwips(static_cast<Twips>(left - MarkerOffset), static_cast<Twips>(top - MarkerOffset));
}

void frmLevel::PicRight_Click()
{
    PlayWave(AppPath() + QLatin1String(MissCue));
    // After tick 90 a miss costs nothing. The largest penalty in the table is 7, so a miss leaves
    // Ticks at 97 at most and cannot jump over the 101 that tmrUpdate_Timer tests for. The bar's
    // length follows at the next tick.
    if (Ticks <= 90) {
        picProgressSlide->setBackColour(Colours::Red);
        Ticks = static_cast<std::int16_t>(Ticks + m_row.missPenalty);
    }
}

void frmLevel::PicLeft_Click()
{
    PlayWave(AppPath() + QLatin1String(MissCue));
    CenterForm(forms::frmMsgBox.form());
    forms::frmMsgBox.form().ShowModal();
}

// Time-out is tested before completion, so at tick 101 a restart clears the finds even if all five
// were made.
void frmLevel::tmrUpdate_Timer()
{
    tmrUpdate->setInterval(m_row.tickPeriod);
    Ticks = static_cast<std::int16_t>(Ticks + 1);
    // Also ends the red of a miss, unless the count is past 80.
    picProgressSlide->setBackColour(Colours::Green);
    if (Ticks > 80)
        picProgressSlide->setBackColour(Colours::Red);

    if (Ticks == 101) {
        const BoxAnswer answer = MsgBox(QStringLiteral("TeMPo SCaDuTo!\n") + QString::fromLatin1(m_row.timeOutQuestion),
                                        BoxButtons::YesNo, BoxIcon::Critical, QStringLiteral("TaLPiNeRCo v1.0"));
        if (answer != BoxAnswer::Yes) {
            End();
            return;
        }
        // The same reset as in Form_Load, plus Ticks. The code then runs on with Ticks at 0, so
        // UpdateProgress shows an empty bar and the test of Found fails.
        StartAndStopProgress();
        tmrUpdate->setEnabled(true);
        Ticks = 0;
        ResettaCerchietti();
        TrovatoFalse();
        LevelDone = VbFalse;
        Missing = 5;
        Score = 0;
        lblParticolari->setCaption(particolariCaption(Missing));
        lblScore->setCaption(scoreCaption(Score));
    }

    UpdateProgress(static_cast<float>(Ticks) / 100.0f);

    if (std::all_of(Found.begin(), Found.end(), [](std::int16_t found) { return found == VbTrue; })) {
        LevelDone = VbTrue;
        PlayWave(AppPath() + QLatin1String(LevelCompleteCue));
        // Worked in 16 bits: the subtraction, then the product, then the sum.
        const auto left = static_cast<std::int16_t>(100 - Ticks);
        // Level 1 finished at tick 40: 60 left times 2 is 120, plus 1000 for five finds is 1120.
        // The highest figure, level 5 at tick 1, is 99 * 6 + 2000 = 2594, which fits in 16 bits.
        // Score itself stays without the bonus.
        const auto bonus = static_cast<std::int16_t>(left * m_row.bonusFactor);
        const auto figure = static_cast<std::int16_t>(bonus + Score);
        lblScore->setCaption(QString::number(figure));
        MsgBox(QString::fromLatin1(m_row.completionText), BoxButtons::OK, BoxIcon::Information,
               QStringLiteral(":: - TaLPiNerCo v1.0"));
        tmrUpdate->setEnabled(false);
    }

    if (LevelDone == VbTrue)
        leaveLevel();
}

// Unload() only queues the deletion of this screen, so m_row can still be read after it.
void frmLevel::leaveLevel()
{
    Unload();
    if (m_row.nextLevel != 0) {
        Instance<frmLevel>& next = forms::levelScreen(m_row.nextLevel);
        next->setTop(0);
        next->setLeft(0);
        next->Show();
        return;
    }
    // When no form is left loaded, Unload() queues a check that ends the program. It can run only
    // in ShowModal's event loop, when the closing screen already counts as loaded, so the program
    // goes on.
    forms::frmMDIMain.form().Unload();
    CenterForm(forms::frmCongratulazioni.form());
    forms::frmCongratulazioni.form().ShowModal();
}
