#include "platform/Form.h"

#include "platform/Colours.h"
#include "platform/GameTimer.h"
#include "platform/Termination.h"
#include "platform/WindowCommands.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

namespace {

int s_loadedForms = 0;
bool s_endCheckPending = false;
QPointer<Form> s_lastActive;

Form* formOfWindow(const QWindow* window)
{
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
        if (topLevel->windowHandle() == window)
            return qobject_cast<Form*>(topLevel);
    }
    return nullptr;
}

// A window's Activate handler runs when the focus comes to it from another
// of the program's windows, or first when it is shown.  A message box in
// between is no window of the program's and does not count.
void trackActivation()
{
    static bool installed = false;
    if (installed || !qGuiApp)
        return;
    installed = true;
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp, [](QWindow* window) {
        Form* form = window ? formOfWindow(window) : nullptr;
        if (!form || form == s_lastActive)
            return;
        s_lastActive = form;
        if (form->isLoaded())
            form->activate();
    });
}

}  // namespace

Form::Form(QWidget* parent) : QWidget(parent)
{
    trackActivation();
    // Where a layout sets no colour, a window and its buttons are button
    // face, and their texts button text.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, toQColor(SysColours::ButtonFace));
    colours.setColor(QPalette::Button, toQColor(SysColours::ButtonFace));
    colours.setColor(QPalette::WindowText, toQColor(SysColours::ButtonText));
    colours.setColor(QPalette::ButtonText, toQColor(SysColours::ButtonText));
    setPalette(colours);
}

Form::~Form()
{
    if (m_loaded)
        --s_loadedForms;
}

void Form::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    ++s_loadedForms;
    const Running running(this);
    Form_Load();
}

void Form::Unload()
{
    if (!m_loaded)
        return;
    const Running running(this);
    Form_Unload();
    m_loaded = false;
    --s_loadedForms;
    // The window's timers go with it, even while a handler of it still runs.
    for (GameTimer* timer : findChildren<GameTimer*>())
        timer->setEnabled(false);
    windowWidget()->hide();
    detachWindow();
    m_deletePending = true;
    emit unloaded();
    if (s_loadedForms == 0 && !s_endCheckPending) {
        // The program ends once its last window is gone and the handlers
        // that are still running have returned to the event loop.
        s_endCheckPending = true;
        QTimer::singleShot(0, [] {
            s_endCheckPending = false;
            if (s_loadedForms == 0)
                termination().lastWindowGone();
        });
    }
}

void Form::destroyWindow()
{
    windowWidget()->deleteLater();
}

void Form::Show()
{
    QWidget* window = windowWidget();
    window->show();
    window->raise();
    // A child window shows inside its frame without taking the focus from
    // another window of the program.
    if (window->isWindow())
        window->activateWindow();
    if (m_windowCommands)
        SetWindowCommands(window, m_windowCommands);
}

void Form::ShowModal()
{
    QWidget* window = windowWidget();
    window->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(this, &Form::unloaded, &loop, &QEventLoop::quit);
    Show();
    if (m_loaded)
        loop.exec();
    // The window may be gone by now: nothing here touches it any more.
}

namespace {

// The frame the window manager gives a titled window.  Until a window has
// been shown its frame is unknown, so it is taken to be that of the titled
// windows shown before it.
QSize s_titledFrame(0, 0);

bool hasTitleBar(const QWidget* window)
{
    return window->isWindow() && !(window->windowFlags() & Qt::FramelessWindowHint);
}

QRect outerRect(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    if (hasTitleBar(window) && frame.size() == window->size() && !window->isVisible())
        return QRect(frame.topLeft(), frame.size() + s_titledFrame);
    return frame;
}

void learnFrame(const QWidget* window)
{
    const QSize frame = window->frameGeometry().size() - window->size();
    if (hasTitleBar(window) && !frame.isNull())
        s_titledFrame = frame;
}

}  // namespace

Twips Form::Left() const
{
    return twips(outerRect(windowWidget()).x());
}

Twips Form::Top() const
{
    return twips(outerRect(windowWidget()).y());
}

Twips Form::Width() const
{
    return twips(outerRect(windowWidget()).width());
}

Twips Form::Height() const
{
    return twips(outerRect(windowWidget()).height());
}

void Form::setLeft(Twips left)
{
    QWidget* window = windowWidget();
    window->move(px(left), window->pos().y());
}

void Form::setTop(Twips top)
{
    QWidget* window = windowWidget();
    window->move(window->pos().x(), px(top));
}

void Form::setWidth(Twips width)
{
    QWidget* window = windowWidget();
    const int frame = outerRect(window).width() - window->width();
    window->resize(std::max(0, px(width) - frame), window->height());
    if (window->isWindow() && !window->isVisible())
        m_requestedOuterWidth = px(width);
}

void Form::setHeight(Twips height)
{
    QWidget* window = windowWidget();
    const int frame = outerRect(window).height() - window->height();
    window->resize(window->width(), std::max(0, px(height) - frame));
    if (window->isWindow() && !window->isVisible())
        m_requestedOuterHeight = px(height);
}

void Form::applyRequestedOuterSize()
{
    QWidget* window = windowWidget();
    const QSize frame = window->frameGeometry().size() - window->size();
    if (frame.isNull())
        return;
    if (m_requestedOuterWidth >= 0)
        window->resize(std::max(0, m_requestedOuterWidth - frame.width()), window->height());
    if (m_requestedOuterHeight >= 0)
        window->resize(window->width(), std::max(0, m_requestedOuterHeight - frame.height()));
    m_requestedOuterWidth = m_requestedOuterHeight = -1;
}

void Form::activate()
{
    const Running running(this);
    learnFrame(windowWidget());
    applyRequestedOuterSize();
    Form_Activate();
}

int Form::loadedForms()
{
    return s_loadedForms;
}

void Form::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (m_loaded && m_playerCanClose) {
        const Running running(this);
        Unload();
    }
}

Form::Running::Running(Form* form) : m_form(form)
{
    ++m_form->m_running;
}

Form::Running::~Running()
{
    if (!m_form)
        return;
    if (--m_form->m_running == 0 && m_form->m_deletePending) {
        m_form->m_deletePending = false;
        m_form->destroyWindow();
    }
}
