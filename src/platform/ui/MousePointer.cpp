/*
 * Keeps the forms' mouse pointer as a code and shows it as the application's override cursor, held
 * as one shape at a time rather than a stack. setMousePointer records the code that mousePointer
 * later reports, and the guard reads that code before setting its own so it can put it back. Codes
 * 1, 2, 3, 11 and 13 map to Qt cursors and any other code shows the arrow.
 */
#include "MousePointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace zub::ui {

namespace {

// The last code passed to setMousePointer, not read back from Qt.
int g_shape = PointerDefault;

Qt::CursorShape cursorFor(int shape)
{
    switch (shape) {
    case PointerHourglass: return Qt::WaitCursor;
    case 1: return Qt::ArrowCursor;
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 13: return Qt::BusyCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace

int mousePointer()
{
    return g_shape;
}

void setMousePointer(int shape)
{
    // One pointer for the whole screen, not a stack: setting it replaces what was there.
    if (shape == PointerDefault) {
        // Pops every override cursor, including ones pushed elsewhere, so code 0 always leaves the
        // plain widget cursors.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    } else if (QGuiApplication::overrideCursor()) {
        // Replaces the top override instead of pushing another, so the stack never grows past one
        // entry here.
        QGuiApplication::changeOverrideCursor(QCursor(cursorFor(shape)));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(cursorFor(shape)));
    }
    g_shape = shape;
}

MousePointerGuard::MousePointerGuard(int shape)
    : m_previous(mousePointer())
{
    setMousePointer(shape);
}

// Restores the code seen at construction, so nested guards unwind correctly only when destroyed in
// reverse order.
MousePointerGuard::~MousePointerGuard()
{
    setMousePointer(m_previous);
}

} // namespace zub::ui
