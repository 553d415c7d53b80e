/*
 * Plays the game at random from a seed and checks its state after each step. run() shows the intro
 * window and enters an event loop; step() queues its own successor, causes one click, key, tick or
 * other event and then calls check(). Boxes and modal windows wait in nested loops where the same
 * stream of steps goes on, so the loop level tells which wait a step belongs to. What the level's
 * slide should look like is remembered in m_level between steps. After a failure, the program's
 * end or a used-up budget, the steps close what is open.
 */
#include "robustness/RandomPlay.h"

#include "frame/frmAbout.h"
#include "frame/frmCongratulazioni.h"
#include "frame/frmHelp.h"
#include "frame/frmIntro.h"
#include "frame/frmMDIMain.h"
#include "frame/frmMsgBox.h"
#include "levels/frmLevel.h"
#include "levels/sound.h"
#include "platform/AppPath.h"
#include "platform/Form.h"
#include "platform/GameTimer.h"
#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "platform/Shape.h"
#include "program/Forms.h"
#include "program/Module1.h"
#include "support/GameTest.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QMdiArea>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>

namespace {

// Boxes are told apart by their text: one that starts with this is the time-out question, whatever
// the level's row adds after it.
const QString& timeOutPrefix()
{
    static const QString prefix = QStringLiteral("TeMPo SCaDuTo!\n");
    return prefix;
}

// checkBox() and functionKey() compare the whole text, so it has to match the program's wording to
// the letter.
QString musicNotice()
{
    return QString::fromUtf8("Il progetto è in fase di lavorazione");
}

QString solutionsRefusal()
{
    return QString::fromUtf8("Spiacenti, è possibile accedere alle soluzioni una sola volta!");
}

// Every loaded window of the program, the level screens inside the main
// window included, and those whose names have been released.
std::vector<Form*> loadedForms()
{
    // The order follows Qt's list of top-level widgets, which promises none, so a caller that
    // picks from the result at random has to sort first, as tick() does.
    std::vector<Form*> forms;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<Form*>(top); form && form->isLoaded())
            forms.push_back(form);
        for (Form* child : top->findChildren<Form*>()) {
            if (child->isLoaded())
                forms.push_back(child);
        }
    }
    return forms;
}

frmLevel* loadedLevel()
{
    // Searches upwards from level 1 and returns the first loaded screen, or null when no level is
    // loaded.
    for (int level = 1; level <= LevelCount; ++level) {
        if (frmLevel* screen = forms::levelScreen(level).loaded())
            return screen;
    }
    return nullptr;
}

QString describe(QWidget* widget)
{
    if (!widget)
        return QStringLiteral("(none)");
    QString name = widget->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(widget->metaObject()->className());
    return name;
}

// The window a timer belongs to.
Form* ownerOf(QObject* object)
{
    // Climbs the parent chain, beginning with the object itself; null comes out when no Form is
    // met. tick() uses the result unchecked, which holds because it takes its timers from the
    // children of forms.
    while (object && !qobject_cast<Form*>(object))
        object = object->parent();
    return qobject_cast<Form*>(object);
}

QString pointText(QPoint p)
{
    return QStringLiteral("%1,%2").arg(p.x()).arg(p.y());
}

// The hot spots, photos and slide of a level as its row lays them out, in
// pixels of the level screen.
struct LevelGeometry {
    QRect picLeft, picRight;
    std::array<QRect, 5> spots;

    explicit LevelGeometry(const LevelRow& row)
        : picLeft(pxRect(row.picLeft.left, row.picLeft.top, row.picLeft.width, row.picLeft.height)),
          picRight(pxRect(row.picRight.left, row.picRight.top, row.picRight.width, row.picRight.height))
    {
        for (std::size_t i = 0; i < 5; ++i) {
            // The row places a hot spot relative to the right photo, so it is shifted by the
            // photo's corner: a spot at 30,40 in a photo at 400,50 lies at 430,90 of the level
            // screen.
            const QRect spot = pxRect(row.hotSpots[i].left, row.hotSpots[i].top, HotSpotSize, HotSpotSize);
            spots[i] = spot.translated(picRight.topLeft());
        }
    }

    // The hot spot on top at a point, if any: the later ones lie over the earlier.
    int spotAt(QPoint p) const
    {
        // Where spots 1 and 3 overlap, counting down meets 3 first and returns it; -1 means that
        // no spot is hit.
        for (int i = 4; i >= 0; --i) {
            if (spots[static_cast<std::size_t>(i)].contains(p))
                return i;
        }
        return -1;
    }
};

}  // namespace

// The random choices here all draw from this one generator, so an added or moved draw changes what
// a known seed plays.
RandomPlay::RandomPlay(const Options& options) : m_options(options), m_rng(options.seed) {}

RandomPlay::~RandomPlay() = default;

// Both ends are included, so picking from a list needs its size less 1 as the upper end. The
// distribution requires that low does not exceed high.
int RandomPlay::randomInt(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(m_rng);
}

// The draw lies from 0 up to but not including 1, so a p of 0 never succeeds; levelClick() relies
// on that when m_skill is 0.
bool RandomPlay::chance(double p)
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_rng) < p;
}

// Qt counts the nested exec() calls of the thread: 1 inside run()'s outer loop and one more for
// each box or modal wait. processEvents() does not raise it, which lets step() tell the two cases
// apart.
int RandomPlay::loopLevel() const
{
    return QThread::currentThread()->loopLevel();
}

// Returns the first failure with the events before it, or nothing if the sequence held. It must be
// called with no event loop running, because context() takes level 1 to be the outer loop.
std::optional<std::string> RandomPlay::run()
{
    StandIns& s = standIns();
    s.reset();
    s.boxes.whileOpen = [this](const ShownBox& box) { boxOpened(box); };
    // Screens smaller than some windows, too: those get negative corners.
    const QSize screens[] = {{1024, 768}, {1280, 1024}, {800, 600}, {640, 480}, {1920, 1080}};
    s.screen.size = screens[randomInt(0, 4)];

    // Half the players wander: they mostly click, or mostly wait, or try
    // every command.  The other half play to win, and know where to click.
    const double wanderer[] = {30, 10, 8, 25, 6, 4, 2, 4, 2, 3};
    const double player[] = {60, 4, 3, 20, 2, 1, 0.5, 1, 0.3, 1};
    const bool plays = chance(0.5);
    // The share of level clicks aimed straight at a hot spot; 0 also marks a wanderer in
    // levelClick().
    m_skill = plays ? std::uniform_real_distribution<double>(0.5, 0.95)(m_rng) : 0.0;
    // Each weight gets a factor of its own, so two seeds of the same sort still play differently:
    // from about 0.61 to 1.65 for a player, from about 0.22 to 4.5 for a wanderer. The exponential
    // is positive, so no kind drops out.
    for (std::size_t k = 0; k < m_weights.size(); ++k)
        m_weights[k] = (plays ? player[k] : wanderer[k]) *
                       std::exp(std::uniform_real_distribution<double>(plays ? -0.5 : -1.5, plays ? 0.5 : 1.5)(m_rng));
    m_budget = randomInt(m_options.minEvents, m_options.maxEvents);
    note(QStringLiteral("seed %1: %2 events, screen %3x%4")
             .arg(m_options.seed)
             .arg(m_budget)
             .arg(s.screen.size.width())
             .arg(s.screen.size.height()));

    // As the program starts.
    forms::frmIntro->Show();
    check();

    QObject context;
    QEventLoop outer;
    // Steps are queued on this local object, so one still pending when run() returns is dropped
    // with it.
    m_context = &context;
    m_outer = &outer;
    schedule();
    outer.exec();
    m_outer = nullptr;

    // windDown() resets the program and sets m_reset before it quits the loop; this covers an
    // outer loop that was left in another way.
    if (!m_reset)
        resetProgram();
    // This is the class's own count, not the list built by the function of the same name above.
    // The loop after it looks for window objects that still exist, loaded or not.
    if (Form::loadedForms() != 0)
        fail("a window is still loaded after every window was unloaded");
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (qobject_cast<Form*>(top) || top->findChild<Form*>())
            fail("a window of the program outlived its unload: " + describe(top).toStdString());
    }
    m_coverage.events = m_events;
    s.reset();
    return m_failure;
}

// The timer fires in whichever event loop is innermost by then, so a step queued at level 1 may
// run at level 2.
void RandomPlay::schedule()
{
    QTimer::singleShot(0, m_context, [this] { step(); });
}

// m_running holds the loop level of each step still in progress, innermost last: a step at level 1
// whose click opens a box leaves its 1 there while steps at level 2 run on top of it.
void RandomPlay::step()
{
    // The step queued just before windDown() finished may still arrive; it must neither act nor
    // queue another.
    if (m_finished)
        return;
    const int level = loopLevel();
    // Inside a step's own processing of events (a click processes the
    // events it caused) the stream waits for that step to finish; inside a
    // modal wait that the step entered, it goes on.
    if (!m_running.empty() && m_running.back() >= level) {
        // With 1 last in m_running, a step arriving at level 1 is put off and one at level 2 goes
        // on. A step put off counts neither in m_steps nor in m_idle.
        schedule();
        return;
    }
    // Events set m_idle back to 0, so 5000 steps without one mean that nothing gets through. The
    // failure switches the steps to unwinding, which has until 20000 to close what is open before
    // the process aborts.
    if (++m_idle == 5000)
        fail("stall: nothing the player or the clock can do closes what is open");
    if (m_idle > 20000) {
        std::cerr << m_failure.value_or("") << "the stall does not unwind: giving up" << std::endl;
        std::abort();
    }
    // The event functions compare m_steps before and after an event: a changed value means that
    // steps or boxes ran inside it, so its exact outcome can't be foretold.
    ++m_steps;
    m_running.push_back(level);
    // Queued before the event, because the event may enter a modal wait that only later steps can
    // end.
    schedule();
    // The budget is tested between steps, so a burst of ticks, each counted as an event, may
    // overshoot it.
    if (m_failure || m_ended || m_events >= m_budget)
        windDown();
    else
        randomEvent();
    m_running.pop_back();
    check();
}

QWidget* RandomPlay::activeModal() const
{
    return QApplication::activeModalWidget();
}

// The candidates for clicks, moves, close requests and activation. A level screen inside the main
// window is no top-level widget and so not among them; clicks reach it through levelClickAt().
std::vector<QWidget*> RandomPlay::shownWindows() const
{
    std::vector<QWidget*> windows;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->isVisible() && top->windowHandle() && qobject_cast<Form*>(top))
            windows.push_back(top);
    }
    // A stable order, so that a seed repeats.
    std::sort(windows.begin(), windows.end(),
              [](QWidget* a, QWidget* b) { return a->objectName() < b->objectName(); });
    return windows;
}

// Tells from the loop level what the innermost wait is. A box opened at level 1 waits at level 2,
// so a step at 2 is in Box. If a tick meanwhile opens a modal window, that waits at 3, above the
// box, and a step there is in ModalWindow. Base needs level 1 and no open box.
RandomPlay::Context RandomPlay::context()
{
    const int level = loopLevel();
    const int boxLevel = m_boxes.empty() ? 1 : m_boxes.back()->loopLevel;
    if (!m_boxes.empty() && boxLevel == level)
        return Context::Box;
    // A modal window whose wait began after the last box opened.
    if (qobject_cast<Form*>(activeModal()) && (m_boxes.empty() || level > boxLevel))
        return Context::ModalWindow;
    if (m_boxes.empty() && level == 1)
        return Context::Base;
    return Context::Exiting;  // a modal wait that has ended and not yet returned
}

void RandomPlay::randomEvent()
{
    switch (context()) {
    case Context::Box:
        // A box is modal: only the clock goes on, and the player answers.
        if (chance(0.3))
            answerBox(*m_boxes.back(), false);
        else
            tick(1);
        return;
    case Context::Exiting:
        // Starts nothing, so that the ended wait can return; m_idle goes on growing, so a wait
        // that never returns shows up as a stall.
        return;
    case Context::Base:
    case Context::ModalWindow:
        break;
    }
    // The weights need not add up to 1. A picked kind may still come to nothing, as when no window
    // has the focus for a stray key.
    std::discrete_distribution<int> pick(m_weights.begin(), m_weights.end());
    switch (static_cast<Kind>(pick(m_rng))) {
    case Kind::LevelClick:
        levelClick();
        break;
    case Kind::WindowClick:
        windowClick();
        break;
    case Kind::Move:
        pointerMove();
        break;
    case Kind::Tick:
        tick(1);
        break;
    case Kind::TickBurst:
        tick(randomInt(2, 25));
        break;
    case Kind::Key:
        functionKey();
        break;
    case Kind::StrayKey:
        strayKey();
        break;
    case Kind::Menu:
        menuCommand();
        break;
    case Kind::Close:
        closeRequest();
        break;
    case Kind::Activate:
        activateWindow();
        break;
    case Kind::Count:
        break;
    }
}

// Closes one thing per step, innermost first, until only the outer loop is left; then it resets
// the program and quits that loop. After a failure or the program's end it unloads modal windows
// directly, otherwise it closes them with clicks as a player would.
void RandomPlay::windDown()
{
    const bool dead = m_ended || m_failure.has_value();
    switch (context()) {
    case Context::Box:
        answerBox(*m_boxes.back(), dead);
        return;
    case Context::Exiting:
        return;
    case Context::ModalWindow: {
        QWidget* modal = activeModal();
        Form* form = qobject_cast<Form*>(modal);
        if (dead) {
            note(QStringLiteral("unwinding: unload %1").arg(describe(modal)));
            // form is not null here, since context() answers ModalWindow only when the active
            // modal window is a Form.
            form->Unload();
            return;
        }
        // The closing clicks are not counted as events, but they are progress, so the count
        // towards a stall starts again.
        m_idle = 0;
        if (auto* note = qobject_cast<frmMsgBox*>(form)) {
            clickIn(note, note->Label3->mapTo(note, note->Label3->rect().center()), QStringLiteral("closing note"));
        } else if (auto* end = qobject_cast<frmCongratulazioni*>(form)) {
            clickIn(end, end->Picture1->mapTo(end, QPoint(300, 450)), QStringLiteral("end screen's photo"));
        } else {
            fail("an unknown modal window is open: " + describe(modal).toStdString());
        }
        return;
    }
    case Context::Base:
        break;
    }
    if (!m_reset) {
        note(dead ? QStringLiteral("the program has ended: reset") : QStringLiteral("sequence done: reset"));
        resetProgram();
        // Set before step() calls check() again, which then returns at once and does not hold the
        // vanished windows against the program.
        m_reset = true;
    }
    m_finished = true;
    m_outer->quit();
}

void RandomPlay::boxOpened(const ShownBox& shown)
{
    // A copy: a box opened meanwhile moves the stand-in's record of this one.
    const ShownBox box = shown;
    // Counted as a step so that the event that opened the box sees it was interrupted, even if the
    // box is answered at once.
    ++m_steps;
    // The completion box comes after the tick has drawn the slide.
    if (frmLevel* screen = loadedLevel();
        screen && m_level.screen == screen && box.text == QString::fromLatin1(screen->row().completionText)) {
        // The check() below already sees the slide at its new length, while tickDone() brings the
        // model up to date only after the handler has returned.
        m_level.widthTicks = screen->Ticks;
        m_level.shown = true;
    }
    checkBox(box);
    check();
    QEventLoop loop;
    // exec() raises the level by one, so this records the level that the box's own steps will see.
    // The pointer put into m_boxes stays valid because it is taken out before this function
    // returns.
    OpenBox open{box, loopLevel() + 1, &loop, std::nullopt};
    m_boxes.push_back(&open);
    loop.exec();
    m_boxes.pop_back();
    if (!open.answer) {
        fail("a box closed without an answer");
        // The program still needs a reply that fits the buttons, so that it can go on to the
        // unwinding.
        open.answer = box.buttons == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::OK;
    }
    // Goes to the front, ahead of any answers already queued, because it belongs to the box open
    // now.
    standIns().boxes.answers.push_front(*open.answer);
    if (box.text.startsWith(timeOutPrefix()) && *open.answer == BoxAnswer::No && !m_ended && !m_failure) {
        // The program ends at once: the next check, right after the tick
        // returns, sees it.
        ++m_allowedTerminations;
        m_endExpectedNow = true;
    }
}

// Stores the reply and quits the box's loop, which lets boxOpened() return. While unwinding, a
// question gets No and nothing counts as an event; otherwise about 85 in 100 questions get Yes.
void RandomPlay::answerBox(OpenBox& box, bool unwinding)
{
    m_idle = 0;
    BoxAnswer answer = BoxAnswer::OK;
    if (box.box.buttons == BoxButtons::YesNo)
        answer = unwinding ? BoxAnswer::No : (chance(0.85) ? BoxAnswer::Yes : BoxAnswer::No);
    box.answer = answer;
    if (box.box.text.startsWith(timeOutPrefix()) && answer == BoxAnswer::Yes)
        m_coverage.restarted = true;
    note(QStringLiteral("answer %1 to \"%2\"")
             .arg(answer == BoxAnswer::Yes ? "Yes" : answer == BoxAnswer::No ? "No" : "OK",
                  QString(box.box.text).replace('\n', ' ')));
    if (!unwinding)
        ++m_events;
    box.loop->quit();
}

// ---------------------------------------------------------------------------
// Events

QPoint RandomPlay::randomPointIn(QWidget* window)
{
    return {randomInt(0, std::max(0, window->width() - 1)), randomInt(0, std::max(0, window->height() - 1))};
}

QPoint RandomPlay::randomPointOn(QWidget* window, QWidget* control, int slack)
{
    // slack widens the control on every side, so that clicks just past its edge occur too. The
    // point is then held inside the window: a control at x 0 with slack 3 may give -2, which
    // becomes 0.
    const QRect r = QRect(control->mapTo(window, QPoint(0, 0)), control->size()).adjusted(-slack, -slack, slack, slack);
    QPoint p(randomInt(r.left(), std::max(r.left(), r.right())), randomInt(r.top(), std::max(r.top(), r.bottom())));
    p.setX(std::clamp(p.x(), 0, window->width() - 1));
    p.setY(std::clamp(p.y(), 0, window->height() - 1));
    return p;
}

void RandomPlay::clickIn(QWidget* window, QPoint point, const QString& what)
{
    note(QStringLiteral("click %1 at %2 (%3)").arg(describe(window), pointText(point), what));
    // The click may delete the window, which turns the QPointer null; isEnd remembers what kind of
    // window it was.
    const QPointer<frmCongratulazioni> end = qobject_cast<frmCongratulazioni*>(window);
    const bool isEnd = end;
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, point);
    if (isEnd && (!end || !end->isLoaded())) {
        // check() lets the program end by its last window going only after this or after the
        // player closed the main window.
        m_endScreenClicked = true;
        noteOutcome(QStringLiteral("the end screen closed"));
    }
}

// Chooses the point; levelClickAt() clicks and checks. With no level on view it hands over to
// windowClick() before counting, so the event is not counted twice.
void RandomPlay::levelClick()
{
    frmMDIMain* main = forms::frmMDIMain.loaded();
    frmLevel* screen = loadedLevel();
    if (!main || !main->isVisible() || !screen) {
        windowClick();
        return;
    }
    ++m_events;
    m_idle = 0;
    const LevelGeometry geometry(screen->row());
    QPoint p;
    // 40 falls into the hot-spot branch. With m_skill at 0.8 about 87 in 100 clicks go there, 0.8
    // + 0.2 x 0.35; a wanderer's 0 leaves 35 in 100.
    const int way = chance(m_skill) ? 40 : randomInt(0, 99);
    if (way < 30) {
        p = randomPointIn(screen);
    } else if (way < 65) {
        // A hot spot, more often one not found yet, at its edges too.
        std::vector<int> candidates;
        for (int i = 0; i < 5; ++i) {
            // A wanderer also lets in each spot already found with a chance of 0.3, so that
            // repeated clicks get tried; a player has only the open ones.
            if (screen->Found[static_cast<std::size_t>(i)] != VbTrue || (m_skill == 0.0 && chance(0.3)))
                candidates.push_back(i);
        }
        // Every spot is found and the level is still there, so one of them is clicked again.
        if (candidates.empty())
            candidates.push_back(randomInt(0, 4));
        const QRect spot = geometry.spots[static_cast<std::size_t>(candidates[static_cast<std::size_t>(
            randomInt(0, static_cast<int>(candidates.size()) - 1))])];
        const int slack = chance(0.2) ? 2 : 0;
        // right() and bottom() of a QRect are its last pixels inside, so slack 0 stays within the
        // spot and slack 2 may miss it by up to two pixels.
        p = QPoint(randomInt(spot.left() - slack, spot.right() + slack),
                   randomInt(spot.top() - slack, spot.bottom() + slack));
    } else if (way < 80) {
        p = QPoint(randomInt(geometry.picRight.left(), geometry.picRight.right()),
                   randomInt(geometry.picRight.top(), geometry.picRight.bottom()));
    } else if (way < 90) {
        p = QPoint(randomInt(geometry.picLeft.left(), geometry.picLeft.right()),
                   randomInt(geometry.picLeft.top(), geometry.picLeft.bottom()));
    } else {
        const QList<QWidget*> controls = screen->findChildren<QWidget*>();
        p = randomPointOn(screen, controls[randomInt(0, static_cast<int>(controls.size()) - 1)], 3);
    }
    levelClickAt(*main, *screen, p);
}

// Sends one click and checks its exact effect. The expected result comes from the level's row and
// from copies taken before the click, since the click may change or unload the level.
void RandomPlay::levelClickAt(frmMDIMain& mainWindow, frmLevel& level, QPoint p)
{
    frmMDIMain* main = &mainWindow;
    frmLevel* screen = &level;
    const LevelGeometry geometry(screen->row());
    // The main window shows the screen at 0,0 of its client area; a point
    // the area cuts off is a click on the main window's edge instead.
    const QPoint inMain = screen->mapTo(main, p);
    const QRect area(main->mdiArea()->mapTo(main, QPoint(0, 0)), main->mdiArea()->size());
    if (!area.contains(inMain)) {
        note(QStringLiteral("level click at %1 falls outside the client area").arg(pointText(p)));
        return;
    }

    // What the click is to do, from the level's own table.
    const QWidget* modal = activeModal();
    const bool blocked = modal && modal != main;
    // A spot counts only where it lies on the right photo; elsewhere no find is expected.
    const int spot = geometry.picRight.contains(p) ? geometry.spotAt(p) : -1;
    const bool onRight = geometry.picRight.contains(p);
    const bool onLeft = geometry.picLeft.contains(p);
    const QPointer<frmLevel> before = screen;
    const std::array<std::int16_t, 5> found = screen->Found;
    const std::int16_t ticks = screen->Ticks;
    const std::size_t sounds = standIns().waves.played.size();
    const int steps = m_steps;

    note(QStringLiteral("level %1 click at %2: %3%4")
             .arg(screen->row().level)
             .arg(pointText(p))
             .arg(spot >= 0    ? QStringLiteral("hot spot %1").arg(spot + 1)
                  : onRight    ? QStringLiteral("right photo")
                  : onLeft     ? QStringLiteral("left photo")
                               : QStringLiteral("elsewhere"))
             .arg(blocked ? QStringLiteral(" (behind %1)").arg(describe(const_cast<QWidget*>(modal))) : QString()));
    // A miss costs time only up to Ticks 90. It turns the slide red at once, and checkLevel()
    // expects that until the next tick clears missRed.
    if (onRight && !blocked && ticks <= 90 && spot < 0) {
        m_level.missRed = true;  // before the click: a box the click opens sees it
    }
    QTest::mouseClick(main->windowHandle(), Qt::LeftButton, Qt::NoModifier, inMain);

    if (m_failure || m_ended || !before || !before->isLoaded() || m_steps != steps)
        return;  // other events came in between: only the state checks hold
    const std::vector<QString>& played = standIns().waves.played;
    // sounds is the length of the record before the click, so this asks for exactly one new sound
    // and that it is the given cue.
    const auto playedOnly = [&](const char* cue) {
        return played.size() == sounds + 1 && played.back() == AppPath() + QLatin1String(cue);
    };
    if (blocked || (!onLeft && !onRight)) {
        if (before->Found != found || before->Ticks != ticks || played.size() != sounds)
            fail("a click that the level does not take changed the level");
        return;
    }
    if (spot >= 0) {
        std::array<std::int16_t, 5> want = found;
        // A spot already found must leave flags, Ticks and sounds as they were; only a fresh find
        // plays the cue.
        const bool fresh = want[static_cast<std::size_t>(spot)] != VbTrue;
        want[static_cast<std::size_t>(spot)] = VbTrue;
        if (before->Found != want)
            fail("a click on a hot spot did not set exactly its found flag");
        if (before->Ticks != ticks)
            fail("a find changed Ticks");
        if (fresh ? !playedOnly(FindCue) : played.size() != sounds)
            fail(fresh ? "a find did not play the find cue" : "a second click on a found detail played a sound");
        return;
    }
    if (onRight) {
        // At Ticks 90 the row's penalty is still added. At 91 the miss leaves 91 but has to play
        // its cue all the same.
        const int want = ticks <= 90 ? ticks + screen->row().missPenalty : ticks;
        if (before->Ticks != want)
            fail("a miss on the right photo made Ticks " + std::to_string(before->Ticks) + ", not " +
                 std::to_string(want));
        if (before->Found != found)
            fail("a miss changed the found flags");
        if (!playedOnly(MissCue))
            fail("a miss on the right photo did not play the miss cue");
        return;
    }
    // The left photo: the cue, then the message window's modal wait, in
    // which the stream goes on; a click that comes back at once opened none.
    fail("a click on the left photo returned without the message window's modal wait");
}

// Picks among all shown windows, those behind a modal one included, because a blocked click must
// be harmless too.
void RandomPlay::windowClick()
{
    const std::vector<QWidget*> windows = shownWindows();
    if (windows.empty()) {
        note(QStringLiteral("no window to click"));
        return;
    }
    ++m_events;
    m_idle = 0;
    QWidget* window = windows[static_cast<std::size_t>(randomInt(0, static_cast<int>(windows.size()) - 1))];
    if (auto* main = qobject_cast<frmMDIMain*>(window)) {
        // The client area, not the menu bar (whose menus are the menu
        // commands): the level screen, as a level click.
        QWidget* area = main->mdiArea();
        const QPoint p = randomPointOn(main, area, 0);
        // Mapped back to the level's own coordinates, which levelClickAt() expects and itself maps
        // to the main window again.
        if (frmLevel* screen = loadedLevel())
            levelClickAt(*main, *screen, screen->mapFrom(main, p));
        else
            clickIn(main, p, QStringLiteral("client area"));
        return;
    }
    QPoint p;
    QString what;
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    if (controls.isEmpty() || chance(0.4)) {
        p = randomPointIn(window);
        what = QStringLiteral("anywhere");
    } else {
        QWidget* control = controls[randomInt(0, static_cast<int>(controls.size()) - 1)];
        // The click goes to the window at this point, not to the control itself, so if the control
        // is hidden or covered, whatever lies there receives it.
        p = randomPointOn(window, control, 2);
        what = describe(control);
    }
    const QWidget* modal = activeModal();
    if (modal && modal != window)
        what += QStringLiteral(", behind ") + describe(const_cast<QWidget*>(modal));
    clickIn(window, p, what);
}

// Has no expectation of its own and leaves the checking to step(). Over the main window the point
// is drawn again inside the client area, which keeps it off the menu bar.
void RandomPlay::pointerMove()
{
    const std::vector<QWidget*> windows = shownWindows();
    if (windows.empty())
        return;
    ++m_events;
    m_idle = 0;
    QWidget* window = windows[static_cast<std::size_t>(randomInt(0, static_cast<int>(windows.size()) - 1))];
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    QPoint p = controls.isEmpty() || chance(0.3)
                   ? randomPointIn(window)
                   : randomPointOn(window, controls[randomInt(0, static_cast<int>(controls.size()) - 1)], 2);
    if (auto* main = qobject_cast<frmMDIMain*>(window))
        p = randomPointOn(main, main->mdiArea(), 0);
    note(QStringLiteral("move over %1 to %2").arg(describe(window), pointText(p)));
    QTest::mouseMove(window->windowHandle(), p);
}

// Fires up to count ticks by hand. The timers are listed afresh for each, since a tick may unload
// a window or switch a timer off, and a failure or the program's end cuts the burst short.
void RandomPlay::tick(int count)
{
    GameTimer* last = nullptr;
    for (int n = 0; n < count && !m_failure && !m_ended; ++n) {
        std::vector<GameTimer*> timers;
        for (Form* form : loadedForms()) {
            for (GameTimer* timer : form->findChildren<GameTimer*>()) {
                if (timer->Enabled())
                    timers.push_back(timer);
            }
        }
        // A stable order, so that a seed repeats.
        const auto key = [](GameTimer* timer) { return ownerOf(timer)->objectName() + '/' + timer->objectName(); };
        std::sort(timers.begin(), timers.end(), [&](GameTimer* a, GameTimer* b) { return key(a) < key(b); });
        if (timers.empty()) {
            note(QStringLiteral("no timer runs"));
            return;
        }
        ++m_events;
        m_idle = 0;
        // In a burst the same timer goes on ticking.
        GameTimer* timer = (n > 0 && std::find(timers.begin(), timers.end(), last) != timers.end())
                               ? last
                               : timers[static_cast<std::size_t>(randomInt(0, static_cast<int>(timers.size()) - 1))];
        // Kept only to be looked up in the next round's list, so a timer deleted meanwhile is not
        // dereferenced.
        last = timer;
        Form* owner = ownerOf(timer);
        frmLevel* screen = qobject_cast<frmLevel*>(owner);
        const QPointer<frmLevel> level = screen;
        // A timer whose handler still waits, for example behind a box, drops the tick, so no
        // change may be expected of it.
        const bool runs = timer->Enabled() && !timer->isInHandler();
        note(QStringLiteral("tick %1 of %2%3")
                 .arg(describe(owner), timer->objectName(),
                      runs ? QString() : QStringLiteral(" (its handler is still running)")));
        // The three numbers come from the seeded generator and are queued before the tick, so that
        // they repeat with the seed.
        if (qobject_cast<frmAbout*>(owner)) {
            std::uniform_real_distribution<float> draw(0.0f, 1.0f);
            for (int i = 0; i < 3; ++i)
                standIns().random.values.push_back(draw(m_rng));
        }
        std::array<std::int16_t, 5> found{};
        std::int16_t ticks = 0;
        bool allFound = false;
        const int steps = m_steps;
        if (screen && runs) {
            found = screen->Found;
            ticks = screen->Ticks;
            allFound = std::all_of(found.begin(), found.end(), [](std::int16_t f) { return f == VbTrue; });
            if (m_level.screen == screen) {
                // Set before the tick, because a box opened by the handler runs check() before
                // tickDone() gets its turn.
                m_level.colourTicks = ticks + 1;
                m_level.missRed = false;
            }
        }
        timer->fire();
        // The timer and its window may be gone by now, so only the QPointer and the values copied
        // before the tick are passed on.
        tickDone(level, screen != nullptr && runs, found, ticks, allFound, m_steps != steps);
        // Every tick of a burst is an event of its own.
        if (n + 1 < count)
            check();
    }
}

// Compares the level with its state before the tick. ran says that the handler was free to run,
// nested that other steps or boxes came in between.
void RandomPlay::tickDone(const QPointer<frmLevel>& level, bool ran, const std::array<std::int16_t, 5>& found,
                          std::int16_t ticks, bool allFound, bool nested)
{
    {
        const RecordingTermination& end = standIns().termination;
        // A No to the time-out question ends the program within the tick, and then there is no
        // next state to compare.
        if (!ran || m_failure || m_ended || end.terminated > 0 || end.lastWindowGoneCount > 0 || (!level && !allFound))
            return;
        // The time-out comes first: a Yes restarts the level, found or not.
        if (allFound && ticks + 1 != 101) {
            if (level && level->isLoaded())
                fail("the tick that finds every detail found did not leave the level");
            return;
        }
        if (!level || !level->isLoaded()) {
            fail("a tick left a level that was not complete");
            return;
        }
        // 42 becomes 43, while 100 becomes 101, brings the question and after a Yes is 0 again.
        const int want = ticks + 1 == 101 ? 0 : ticks + 1;
        if (level->Ticks != want)
            fail("a tick from Ticks " + std::to_string(ticks) + " made it " + std::to_string(level->Ticks) +
                 ", not " + std::to_string(want));
        if (ticks + 1 == 101 && level->Found != std::array<std::int16_t, 5>{})
            fail("a restarted level kept its found flags");
        // Steps that ran inside the tick may have changed the flags themselves, so they are
        // compared only when there were none.
        if (ticks + 1 != 101 && !nested && level->Found != found)
            fail("a tick changed the found flags");
        // Brings the model to the state after the tick. After a restart both values are 0, so the
        // slide is expected green and empty.
        if (m_level.screen == level) {
            m_level.colourTicks = level->Ticks;
            m_level.widthTicks = level->Ticks;
            m_level.shown = true;
            m_level.missRed = false;
        }
    }
}

// Sends F1 in 40, F7 in 48 and F12 in 12 of 100 cases to the window with the focus. The key may
// act only if that is the main window and no modal window is open.
void RandomPlay::functionKey()
{
    ++m_events;
    m_idle = 0;
    const int which = randomInt(0, 99);
    const Qt::Key key = which < 40 ? Qt::Key_F1 : which < 88 ? Qt::Key_F7 : Qt::Key_F12;
    QWindow* focus = QGuiApplication::focusWindow();
    frmMDIMain* main = forms::frmMDIMain.loaded();
    const bool reaches = focus && main && main->isVisible() && main->windowHandle() == focus && !activeModal();
    note(QStringLiteral("key F%1 to %2%3")
             .arg(key == Qt::Key_F1 ? 1 : key == Qt::Key_F7 ? 7 : 12)
             .arg(focus ? focus->objectName() : QStringLiteral("no window"))
             .arg(reaches ? QString() : QStringLiteral(" (not the main window's)")));
    if (!focus)
        return;
    // Granted before the key is sent, so that whichever check() sees the end first finds it
    // allowed.
    if (reaches && key == Qt::Key_F12)
        ++m_allowedTerminations;
    // The count before the key is also the index of the first box the key opens, which the F7 case
    // reads.
    const std::size_t boxes = standIns().boxes.shown.size();
    const int terminated = standIns().termination.terminated;
    const QPointer<frmHelp> helpBefore = forms::frmHelp.loaded();
    QTest::keyClick(focus, key);
    if (m_failure)
        return;
    const std::size_t newBoxes = standIns().boxes.shown.size() - boxes;
    if (!reaches) {
        if (newBoxes != 0 || standIns().termination.terminated != terminated)
            fail("a function key acted while the main window did not have the focus or a modal window was open");
        return;
    }
    switch (key) {
    case Qt::Key_F12:
        if (standIns().termination.terminated != terminated + 1)
            fail("F12 did not end the program at once");
        break;
    case Qt::Key_F7:
        if (newBoxes < 1 || standIns().boxes.shown[boxes].text != musicNotice())
            fail("F7 did not show the music notice");
        break;
    default:
        // F1 passes if a box came, if the solutions are open or were so before, or if the program
        // has ended meanwhile.
        if (newBoxes == 0 && !forms::frmHelp.loaded() && !helpBefore && !m_ended)
            fail("F1 neither opened the solutions nor refused");
        break;
    }
}

// Sends a key that is no command of the game and checks that the level and the main window stay
// loaded. Whatever was not loaded before the key is left out of the check.
void RandomPlay::strayKey()
{
    QWindow* focus = QGuiApplication::focusWindow();
    if (!focus)
        return;
    ++m_events;
    m_idle = 0;
    struct Stray {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    };
    static const Stray strays[] = {
        {Qt::Key_Escape, Qt::NoModifier, "Escape"},     {Qt::Key_Return, Qt::NoModifier, "Return"},
        {Qt::Key_Space, Qt::NoModifier, "Space"},       {Qt::Key_Tab, Qt::NoModifier, "Tab"},
        {Qt::Key_F4, Qt::ControlModifier, "Ctrl+F4"},   {Qt::Key_F4, Qt::AltModifier, "Alt+F4"},
        {Qt::Key_W, Qt::ControlModifier, "Ctrl+W"},     {Qt::Key_F6, Qt::ControlModifier, "Ctrl+F6"},
        {Qt::Key_Minus, Qt::AltModifier, "Alt+-"},      {Qt::Key_F2, Qt::NoModifier, "F2"},
    };
    const Stray& stray = strays[randomInt(0, static_cast<int>(std::size(strays)) - 1)];
    note(QStringLiteral("key %1 to %2").arg(QLatin1String(stray.name), focus->objectName()));
    const QPointer<frmLevel> level = loadedLevel();
    const QPointer<frmMDIMain> main = forms::frmMDIMain.loaded();
    const int steps = m_steps;
    QTest::keyClick(focus, stray.key, stray.modifiers);
    if (m_failure || m_ended || m_steps != steps)
        return;
    if ((level && !level->isLoaded()) || (main && !main->isLoaded()))
        fail("a key that is no command of the game closed the level or the main window");
}

// Triggers the action itself instead of opening its menu. "mnuEsci" ends the program, so it gets
// only 7 of 100 cases.
void RandomPlay::menuCommand()
{
    frmMDIMain* main = forms::frmMDIMain.loaded();
    if (!main || !main->isVisible() || activeModal())
        return;  // the menus are there to use only then
    ++m_events;
    m_idle = 0;
    const int which = randomInt(0, 99);
    const char* name = which < 35 ? "mnuHelp" : which < 65 ? "mnuCaricaMP3" : which < 93 ? "mnuAutore" : "mnuEsci";
    auto* item = main->findChild<QAction*>(QString::fromLatin1(name));
    if (!item) {
        fail(std::string("the main window has no menu item ") + name);
        return;
    }
    note(QStringLiteral("menu %1").arg(item->text()));
    // As with F12 the end is granted first; the count of terminations must then be one higher as
    // soon as trigger() returns.
    if (std::string(name) == "mnuEsci")
        ++m_allowedTerminations;
    const int terminated = standIns().termination.terminated;
    item->trigger();
    if (std::string(name) == "mnuEsci" && standIns().termination.terminated != terminated + 1)
        fail("\"&Esci\" did not end the program at once");
    if (std::string(name) == "mnuAutore" && !m_ended && !forms::frmAbout.loaded())
        fail("\"Autore\" did not show the about window");
}

// Asks a shown window to close and checks the outcome: the main window and the about window must
// go, any other must stay.
void RandomPlay::closeRequest()
{
    const std::vector<QWidget*> windows = shownWindows();
    if (windows.empty())
        return;
    QWidget* window = windows[static_cast<std::size_t>(randomInt(0, static_cast<int>(windows.size()) - 1))];
    if (qobject_cast<frmMDIMain*>(window) && !chance(0.25))
        return;  // closing the main window ends most games: less often
    ++m_events;
    m_idle = 0;
    const QWidget* modal = activeModal();
    if (modal && modal != window) {
        // The window system sends it, and Qt holds it back: a modal window
        // blocks every other.
        note(QStringLiteral("close request to %1, blocked by %2").arg(describe(window), describe(const_cast<QWidget*>(modal))));
        return;
    }
    note(QStringLiteral("close request to %1").arg(describe(window)));
    // Taken before the request, which may delete the window; a null pointer afterwards counts as
    // closed.
    const QPointer<Form> form = qobject_cast<Form*>(window);
    const bool isMain = qobject_cast<frmMDIMain*>(window);
    const bool canClose = isMain || qobject_cast<frmAbout*>(window);
    window->windowHandle()->close();
    // The window may be gone by now.
    if (m_failure || m_ended)
        return;
    const bool closed = !form || !form->isLoaded();
    // From here on check() accepts that the program ends when its last window has gone.
    if (closed && isMain)
        m_mainClosedByPlayer = true;
    if (closed != canClose)
        fail(closed ? "a window without a close button closed on a close request"
                    : "a window with a close button did not close on a close request");
}

void RandomPlay::activateWindow()
{
    const std::vector<QWidget*> windows = shownWindows();
    if (windows.empty())
        return;
    QWidget* window = windows[static_cast<std::size_t>(randomInt(0, static_cast<int>(windows.size()) - 1))];
    if (QWidget* modal = activeModal(); modal && modal != window)
        return;
    ++m_events;
    m_idle = 0;
    note(QStringLiteral("activate %1").arg(describe(window)));
    window->activateWindow();
    // Delivers the events of the activation at once. A step that turns up among them is at the
    // same loop level, so step() puts it off.
    QCoreApplication::processEvents();
}

// ---------------------------------------------------------------------------
// Checks

void RandomPlay::note(const QString& event)
{
    // The event number and, in brackets, the loop level start each line, so nested waits can be
    // followed in the log.
    const QString line = QStringLiteral("#%1 [%2] %3").arg(m_events).arg(loopLevel()).arg(event);
    if (m_options.verbose)
        std::cerr << line.toStdString() << std::endl;
    m_log.push_back(line);
    if (m_log.size() > 40)
        m_log.pop_front();
}

void RandomPlay::fail(const std::string& what)
{
    // The first failure is kept: later ones may merely follow from it, and the log would have
    // moved on from the events that led to it.
    if (m_failure)
        return;
    std::string text = "seed " + std::to_string(m_options.seed) + ", event " + std::to_string(m_events) + ": " + what +
                       "\n  the events before it:\n";
    for (const QString& line : m_log)
        text += "    " + line.toStdString() + "\n";
    m_failure = text;
}

// Recognises a box by its text, then checks its buttons, its title and the state it comes in. A
// text that fits no known box is itself a failure.
void RandomPlay::checkBox(const ShownBox& box)
{
    const frmLevel* screen = loadedLevel();
    const QString title = QStringLiteral(":: - TaLPiNerCo v1.0");
    if (box.text.startsWith(timeOutPrefix())) {
        m_coverage.timeOut = true;
        if (!screen || box.text != timeOutPrefix() + QString::fromLatin1(screen->row().timeOutQuestion))
            fail("a time-out question not of the level being played");
        else if (screen->Ticks != 101)
            fail("the time-out question came at Ticks " + std::to_string(screen->Ticks));
        if (box.buttons != BoxButtons::YesNo || box.icon != BoxIcon::Critical || box.title != "TaLPiNeRCo v1.0")
            fail("the time-out box has the wrong buttons, icon or title");
        return;
    }
    if (screen && box.text == QString::fromLatin1(screen->row().completionText)) {
        if (screen->LevelDone != VbTrue)
            fail("the completion box came before the level was done");
        if (box.buttons != BoxButtons::OK || box.icon != BoxIcon::Information || box.title != title)
            fail("the completion box has the wrong buttons, icon or title");
        return;
    }
    if (box.text == musicNotice() || box.text == solutionsRefusal()) {
        if (box.buttons != BoxButtons::OK || box.title != title)
            fail("a notice box has the wrong buttons or title");
        // A refusal is right only once the solutions have been seen.
        if (box.text == solutionsRefusal() && SolutionsSeen == VbFalse)
            fail("the solutions were refused though not seen");
        return;
    }
    fail("an unexpected box: " + QString(box.text).replace('\n', ' ').toStdString());
}

// Checks what must hold between events. It also runs while a box is open in the middle of a
// handler, so a rule added here has to hold at that moment too.
void RandomPlay::check()
{
    StandIns& s = standIns();
    if (m_reset)
        return;  // the test's own unloading: no longer the program's doing

    // Sounds and the shell: only the three cues and the two addresses.
    for (; m_soundsSeen < s.waves.played.size(); ++m_soundsSeen) {
        const QString& path = s.waves.played[m_soundsSeen];
        if (path != AppPath() + QLatin1String(FindCue) && path != AppPath() + QLatin1String(MissCue) &&
            path != AppPath() + QLatin1String(LevelCompleteCue))
            fail("an unknown sound: " + path.toStdString());
    }
    for (; m_shellCallsSeen < s.shell.calls.size(); ++m_shellCallsSeen) {
        const ShellCall& call = s.shell.calls[m_shellCallsSeen];
        if (call.file != QLatin1String(WebAddress) && call.file != QStringLiteral("mailto:") + MailAddress)
            fail("the shell was asked to open " + call.file.toStdString());
    }

    // The program's end, and what may bring it.
    if (s.termination.terminated > 0 && !m_ended) {
        note(QStringLiteral("the program ended (terminate)"));
        // F12, "&Esci" and a No each add one to the allowance, so a higher count is an end that
        // nobody asked for.
        if (s.termination.terminated > m_allowedTerminations)
            fail("the program ended without \"&Esci\", F12 or a No to the time-out question");
        m_ended = true;
        m_coverage.terminated = true;
    }
    if (m_endExpectedNow) {
        // Cleared at once, so only the first check after the No is held to it; by then both counts
        // must be equal.
        m_endExpectedNow = false;
        if (s.termination.terminated != m_allowedTerminations && !m_failure)
            fail("a No to the time-out question did not end the program at once");
    }
    if (s.termination.lastWindowGoneCount > 0 && !m_ended) {
        note(QStringLiteral("the program ended (last window gone)"));
        if (Form::loadedForms() != 0)
            fail("the program ended with a window still loaded");
        if (!m_mainClosedByPlayer && !m_endScreenClicked)
            fail("the last window went without the main window's close or the end screen's click");
        m_ended = true;
        m_coverage.lastWindowGone = true;
    }
    if (m_ended)
        return;

    // Windows: at most one of each kind, and each level screen loaded once.
    // With no window left the program ends once the event loop has its turn.
    if (Form::loadedForms() == 0) {
        // -1 stands for a window being loaded. If none is left at step 100, steps 101 and 102
        // still pass and 103 fails.
        if (m_noWindowSince < 0)
            m_noWindowSince = m_steps;
        else if (m_steps - m_noWindowSince > 2)
            fail("no window is left and the program goes on");
    } else {
        m_noWindowSince = -1;
    }
    std::map<std::string, int> kinds;
    for (Form* form : loadedForms()) {
        // The count of a new class name starts at 0, so a second window of that name makes it 2
        // and fails.
        if (++kinds[form->metaObject()->className()] > 1)
            fail(std::string("two windows of one kind are loaded: ") + form->metaObject()->className());
    }
    for (int n = 1; n <= LevelCount; ++n) {
        frmLevel* screen = forms::levelScreen(n).loaded();
        if (!screen)
            continue;
        m_coverage.highestLevel = std::max(m_coverage.highestLevel, n);
        // A level seen before must still be the same object; another address means that it was
        // loaded anew.
        if (m_levelSeen[static_cast<std::size_t>(n)] && m_levelLoaded[static_cast<std::size_t>(n)] != screen)
            fail("level screen " + std::to_string(n) + " was loaded a second time");
        m_levelSeen[static_cast<std::size_t>(n)] = true;
        m_levelLoaded[static_cast<std::size_t>(n)] = screen;
    }
    frmMDIMain* main = forms::frmMDIMain.loaded();
    frmLevel* screen = loadedLevel();
    if (main && !screen)
        fail("the main window is loaded with no level screen in it");
    if (screen && !main)
        fail("a level screen is loaded without the main window");
    if (forms::frmCongratulazioni.loaded())
        m_coverage.endScreen = true;
    if (forms::frmMsgBox.loaded())
        m_coverage.messageWindow = true;
    if (forms::frmHelp.loaded())
        m_coverage.solutions = true;
    if (forms::frmAbout.loaded())
        m_coverage.about = true;
    if (screen)
        checkLevel(*screen);
}

// Checks the level's flags, markers, counts, labels and slide against each other. Ticks alone
// can't foretell the slide: a miss raises Ticks at once, but the slide grows only with the next
// tick, so m_level remembers what was last drawn.
void RandomPlay::checkLevel(frmLevel& screen)
{
    const LevelRow& row = screen.row();
    // Another screen starts with a fresh model, so nothing remembered of the level before is
    // applied to it.
    if (m_level.screen != &screen) {
        m_level = LevelModel();
        m_level.screen = &screen;
    }
    int k = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        const std::int16_t flag = screen.Found[i];
        if (flag != 0 && flag != VbTrue)
            fail("found flag " + std::to_string(i + 1) + " holds " + std::to_string(flag));
        const bool found = flag == VbTrue;
        k += found ? 1 : 0;
        const Shape* marker = screen.shpFind[i];
        if (marker->isHidden() == found)
            fail("marker " + std::to_string(i + 1) + (found ? " is hidden though found" : " is shown though not found"));
        if (found) {
            const QPoint want(px(row.hotSpots[i].left - MarkerOffset), px(row.hotSpots[i].top - MarkerOffset));
            if (marker->pos() != want)
                fail("marker " + std::to_string(i + 1) + " is not around its hot spot");
        }
    }
    // With 2 details found, Missing must be 3 and Score twice the row's points per find.
    if (screen.Missing != 5 - k)
        fail("Missing is " + std::to_string(screen.Missing) + " with " + std::to_string(k) + " found");
    if (screen.Score != k * row.pointsPerFind)
        fail("Score is " + std::to_string(screen.Score) + " with " + std::to_string(k) + " found");
    if (screen.lblParticolari->text() != QStringLiteral("Particolari mancanti: %1").arg(screen.Missing))
        fail("the count label reads \"" + screen.lblParticolari->text().toStdString() + "\"");
    const QString scoreText = screen.lblScore->text();
    if (scoreText != QStringLiteral("Punteggio: %1").arg(screen.Score)) {
        // A finished level may show its final figure instead: the time left times the bonus
        // factor, plus the score. Ticks 60, a factor of 10 and a Score of 500 would give 40 x 10 +
        // 500 = 900. The casts bring each result back to 16 bits.
        const auto left = static_cast<std::int16_t>(100 - screen.Ticks);
        const auto figure = static_cast<std::int16_t>(static_cast<std::int16_t>(left * row.bonusFactor) + screen.Score);
        if (screen.LevelDone != VbTrue || scoreText != QString::number(figure))
            fail("the score label reads \"" + scoreText.toStdString() + "\"");
    }
    if (screen.Ticks < 0 || screen.Ticks > 101)
        fail("Ticks is " + std::to_string(screen.Ticks));

    // The slide: its length from the last tick, its colour from the last
    // tick and the misses since.
    const PictureBox* slide = screen.picProgressSlide;
    // A tick to 80 leaves the slide green and one to 81 turns it red; a costly miss makes it red
    // earlier, until the next tick.
    const bool red = m_level.colourTicks > 80 || m_level.missRed;
    const ColourValue colour = slide->backColour();
    if (colour != (red ? Colours::Red : Colours::Green))
        fail(std::string("the slide is ") + (colour == Colours::Red ? "red" : colour == Colours::Green ? "green" : "neither red nor green") +
             " after the tick at " + std::to_string(m_level.colourTicks) + (m_level.missRed ? " and a costly miss" : ""));
    if (m_level.shown) {
        const int inside = screen.picProgress->inside()->width();
        // 100 ticks fill the bar: in 200 pixels Ticks 43 gives 86. One pixel either way is allowed
        // for rounding.
        const int want = qRound(static_cast<double>(inside) * m_level.widthTicks / 100.0);
        if (slide->isHidden() || std::abs(slide->width() - want) > 1)
            fail("level " + std::to_string(row.level) + ": the slide is " + std::to_string(slide->width()) + " pixels long at Ticks " +
                 std::to_string(m_level.widthTicks) + ", not " + std::to_string(want));
    } else if (!slide->isHidden() && slide->width() > 1) {
        // Before the first tick the slide may be hidden or at most one pixel wide.
        fail("the slide shows before the level's first tick: width " + std::to_string(slide->width()) + " ticks " + std::to_string(screen.Ticks) + (m_level.screen == &screen ? " same" : " other"));
    }
}
