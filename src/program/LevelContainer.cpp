/*
 * Remembers one area through a guarded pointer, which reads null once that area is destroyed.
 */
#include "program/LevelContainer.h"

#include <QMdiArea>
#include <QPointer>

namespace {

QPointer<QMdiArea> s_container;

}  // namespace

void setLevelContainer(QMdiArea* container)
{
    s_container = container;
}

QMdiArea* levelContainer()
{
    return s_container;
}
