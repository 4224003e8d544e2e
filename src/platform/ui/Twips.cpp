/*
 * Converts between twips and pixels at the primary screen's logical resolution, falling back to
 * fixed values when no screen is available, and reads or sets widget geometry in twips. Windows
 * are measured and sized by their outer frame, other widgets by their geometry in the parent.
 */
#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace zub::ui {

namespace {

double logicalDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    // A zero or negative reading also falls back to 96, keeping the division in twipsPerPixel
    // defined.
    return dpi > 0 ? dpi : 96.0;
}

QSize screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

} // namespace

double twipsPerPixel()
{
    // E.g. 96 dpi gives 15 twips a pixel, 144 dpi gives 10.
    return 1440.0 / logicalDpi();
}

int twipsToPixels(double twips)
{
    return int(std::lround(twips / twipsPerPixel()));
}

int pixelsToTwips(double pixels)
{
    return int(std::lround(pixels * twipsPerPixel()));
}

int screenWidthTwips()
{
    return pixelsToTwips(screenSize().width());
}

int screenHeightTwips()
{
    return pixelsToTwips(screenSize().height());
}

TwipsRect geometryTwips(const QWidget *widget)
{
    if (!widget)
        return {};
    // A window counts with its frame, as a form's size did.
    const QRect r = widget->isWindow() ? widget->frameGeometry() : widget->geometry();
    return {pixelsToTwips(r.x()), pixelsToTwips(r.y()), pixelsToTwips(r.width()), pixelsToTwips(r.height())};
}

void setGeometryTwips(QWidget *widget, const TwipsRect &rect)
{
    if (!widget)
        return;
    if (widget->isWindow()) {
        widget->move(twipsToPixels(rect.left), twipsToPixels(rect.top));
        // resize sets the client size, so the frame's extra width and height are taken off to make
        // the outer size match rect.
        const QSize frame = widget->frameGeometry().size() - widget->geometry().size();
        widget->resize(twipsToPixels(rect.width) - frame.width(), twipsToPixels(rect.height) - frame.height());
        return;
    }
    widget->setGeometry(twipsToPixels(rect.left), twipsToPixels(rect.top), twipsToPixels(rect.width),
                        twipsToPixels(rect.height));
}

} // namespace zub::ui
