#include "app/core/ShellServices.h"

#include "app/core/Canvas.h"

void ShellServices::copyWorkToScreen(const QRect& rect)
{
    // A whole copy shares the work picture's memory: the two part only when one of them is drawn
    // into, and until then the screen keeps no memory of its own.
    QImage& shown = screen();
    if (rect.contains(shown.rect()) && work().size() == shown.size() && work().format() == shown.format())
        shown = work();
    else
        Canvas(shown).copyFrom(work(), rect);
    screenChanged(rect);
}
