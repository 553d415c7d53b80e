#pragma once

// How the program ends: at once (the quit command, a No to the time-out
// question), or when its last window has gone.
class Termination {
public:
    virtual ~Termination() = default;
    // Ends the process now, with every window.  The real one does not
    // return; a stand-in does, so callers return right after it.
    virtual void terminate() = 0;
    // The last window is gone: leave the event loop.
    virtual void lastWindowGone() = 0;
};

Termination& termination();
void installTermination(Termination* standIn);

// Ends the program at once.
inline void End()
{
    termination().terminate();
}
