#include "platform/Shell.h"

#include "platform/Seam.h"

#include <QProcess>

namespace {

// Hands the address to xdg-open as its one argument; no shell command line
// is ever built, so the address cannot change what runs.
class XdgOpenShell final : public Shell {
public:
    int execute(const std::optional<QString>&, const QString& file, const std::optional<QString>&,
                const std::optional<QString>&, int) override
    {
        constexpr int Started = 42;
        constexpr int FileNotFound = 2;
        return QProcess::startDetached(QStringLiteral("xdg-open"), {file}) ? Started : FileNotFound;
    }
};

}  // namespace

Shell& shell()
{
    return seamOf<Shell, XdgOpenShell>().get();
}

void installShell(Shell* standIn)
{
    seamOf<Shell, XdgOpenShell>().install(standIn);
}
