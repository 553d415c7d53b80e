#pragma once

#include "platform/Twips.h"

#include <QPointer>
#include <QWidget>

// A window of the program.  It is loaded once its program-wide instance is
// first touched (see Instance), shown modeless or modally, and unloaded,
// which destroys it; touching the instance again builds a fresh one.
//
// Geometry is read and set in twips and is the window's outer rectangle,
// frame included.
class Form : public QWidget {
    Q_OBJECT

public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    // Runs the Load handler.  The program-wide instance calls it right after
    // creating the window, inside the code that touched the instance.
    void load();
    bool isLoaded() const { return m_loaded; }

    // Destroys the window.  Inside one of its own handlers the object stays
    // valid until every running handler has returned.
    void Unload();

    void Show();
    // Shows the window application-modal and waits until it is unloaded,
    // while other events and timers go on.
    void ShowModal();

    Twips Left() const;
    Twips Top() const;
    Twips Width() const;
    Twips Height() const;
    void setLeft(Twips left);
    void setTop(Twips top);
    void setWidth(Twips width);
    void setHeight(Twips height);

    // Runs the Activate handler.
    void activate();

    // Windows loaded and not yet unloaded, released or not.
    static int loadedForms();

    // Marks a handler of the form as running for its lifetime.
    class Running {
    public:
        explicit Running(Form* form);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        QPointer<Form> m_form;
    };

signals:
    void unloaded();

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    // Runs first in an unload: a frame window unloads its child windows here.
    virtual void Form_Unload() {}

    // The widget that is the window on the screen: the form itself, or the
    // frame that holds it inside its container.
    virtual QWidget* windowWidget() { return this; }
    const QWidget* windowWidget() const { return const_cast<Form*>(this)->windowWidget(); }
    // Takes the window out of its container before it is destroyed.
    virtual void detachWindow() {}

    // Whether the title bar's close button (or the window manager) unloads
    // the window; windows without one ignore such a request.
    void setPlayerCanClose(bool canClose) { m_playerCanClose = canClose; }
    // The window manager's commands for this window (WindowCommand flags),
    // told to it each time the window shows.
    void setWindowCommands(unsigned commands) { m_windowCommands = commands; }

    // Wraps a handler so that it runs marked as running.
    template <class Fn>
    auto handler(Fn fn)
    {
        return [this, fn](auto&&...) {
            const Running running(this);
            fn();
        };
    }

    void closeEvent(QCloseEvent* event) override;

private:
    void destroyWindow();

    // An outer size set before the window manager gave the window its frame,
    // applied again once the frame is known.
    void applyRequestedOuterSize();
    int m_requestedOuterWidth = -1;
    int m_requestedOuterHeight = -1;

    bool m_loaded = false;
    bool m_deletePending = false;
    bool m_playerCanClose = true;
    unsigned m_windowCommands = 0;
    int m_running = 0;
};
