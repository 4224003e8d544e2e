#pragma once

#include <Qt>

class QKeyEvent;

namespace zub::ui {

// Modifier mask of a key as the forms test it.
enum ShiftMask : int { ShiftMaskShift = 1, ShiftMaskCtrl = 2, ShiftMaskAlt = 4 };

// Key codes the forms compare (the Windows virtual-key numbers).
enum VbKey : int {
    VbKeyBack = 8, VbKeyTab = 9, VbKeyReturn = 13, VbKeyShift = 16, VbKeyControl = 17,
    VbKeyMenu = 18, VbKeyEscape = 27, VbKeySpace = 32, VbKeyPageUp = 33, VbKeyPageDown = 34,
    VbKeyEnd = 35, VbKeyHome = 36, VbKeyLeft = 37, VbKeyUp = 38, VbKeyRight = 39,
    VbKeyDown = 40, VbKeyInsert = 45, VbKeyDelete = 46, VbKeyA = 65, VbKeyZ = 90,
    VbKeyF1 = 112, VbKeyF2 = 113, VbKeyF3 = 114, VbKeyF5 = 116, VbKeyF10 = 121, VbKeyF12 = 123,
};

// The key code of a key event; 0 for a key the forms have no code for.
int vbKeyCode(const QKeyEvent *event);
// The Qt key for a key code (the inverse, used when keys are sent); Qt::Key_unknown if none.
Qt::Key qtKey(int vbKeyCode);
int vbShift(Qt::KeyboardModifiers modifiers);
Qt::KeyboardModifiers qtModifiers(int vbShift);

} // namespace zub::ui
