#pragma once

class QWidget;

namespace zub::ui {

// Twips, the unit forms compute sizes in: 1440 to the inch, so 15 to a pixel at 96 dpi. The
// screen's logical resolution scales them; this is the one place that converts.
double twipsPerPixel();
int twipsToPixels(double twips);
int pixelsToTwips(double pixels);

// The screen the forms are centred on, in twips.
int screenWidthTwips();
int screenHeightTwips();

// A widget's geometry in twips (relative to its parent; a window's on the screen).
struct TwipsRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};
TwipsRect geometryTwips(const QWidget *widget);
void setGeometryTwips(QWidget *widget, const TwipsRect &rect);

} // namespace zub::ui
