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
        std::fflush(nullptr);
        std::_Exit(0);
    }
    void lastWindowGone() override { QCoreApplication::quit(); }
};

Seam<Termination>& seam()
{
    static ProcessTermination real;
    static Seam<Termination> s(real);
    return s;
}

}  // namespace

Termination& termination()
{
    return seam().get();
}

void installTermination(Termination* standIn)
{
    seam().install(standIn);
}
