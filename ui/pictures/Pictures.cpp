#include "ui/pictures/Pictures.h"

#include <QtGlobal>

// Outside any namespace, as Q_INIT_RESOURCE requires.
void RegisterPictures()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    (void)registered;
}
