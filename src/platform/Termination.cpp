#include "platform/Termination.h"

#include "platform/Seam.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace {

class ProcessTermination final : public Termination {
public:
    void terminate() override
    {
        // _Exit runs no destructors or exit handlers, so buffered output is written out first.
        std::fflush(nullptr);
        std::_Exit(0);
    }
    void lastWindowGone() override { QCoreApplication::quit(); }
};

}  // namespace

Termination& termination()
{
    return seamOf<Termination, ProcessTermination>().get();
}

void installTermination(Termination* standIn)
{
    seamOf<Termination, ProcessTermination>().install(standIn);
}
