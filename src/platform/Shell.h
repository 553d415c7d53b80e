#pragma once

#include <QString>
#include <optional>

// The desktop's opener for documents and addresses.  Its result follows the
// old shell convention: above 32 is success, 32 or below an error code.
class Shell {
public:
    virtual ~Shell() = default;
    virtual int execute(const std::optional<QString>& verb, const QString& file,
                        const std::optional<QString>& parameters, const std::optional<QString>& directory,
                        int showCommand) = 0;
};

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;

Shell& shell();
void installShell(Shell* standIn);
