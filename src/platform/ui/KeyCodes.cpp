/*
 * Translates between Qt key events and the numeric key codes and shift masks the forms compare.
 * Letters, digits and function keys map by offset from the start of each range; other keys go
 * through one shared table that is read in both directions. Keys with no mapping give 0 or
 * Qt::Key_unknown.
 */
#include "KeyCodes.h"

#include <QKeyEvent>

#include <array>
#include <utility>

namespace zub::ui {

namespace {

// Pairs of form key code and Qt key; each code and each Qt key appears once, so a lookup in either
// direction finds at most one match.
constexpr std::array<std::pair<int, Qt::Key>, 30> fixedKeys {{
    {VbKeyBack, Qt::Key_Backspace}, {VbKeyTab, Qt::Key_Tab}, {VbKeyReturn, Qt::Key_Return},
    {VbKeyShift, Qt::Key_Shift}, {VbKeyControl, Qt::Key_Control}, {VbKeyMenu, Qt::Key_Alt},
    {VbKeyEscape, Qt::Key_Escape}, {VbKeySpace, Qt::Key_Space}, {VbKeyPageUp, Qt::Key_PageUp},
    {VbKeyPageDown, Qt::Key_PageDown}, {VbKeyEnd, Qt::Key_End}, {VbKeyHome, Qt::Key_Home},
    {VbKeyLeft, Qt::Key_Left}, {VbKeyUp, Qt::Key_Up}, {VbKeyRight, Qt::Key_Right},
    {VbKeyDown, Qt::Key_Down}, {VbKeyInsert, Qt::Key_Insert}, {VbKeyDelete, Qt::Key_Delete},
    {19, Qt::Key_Pause}, {20, Qt::Key_CapsLock}, {44, Qt::Key_Print}, {144, Qt::Key_NumLock},
    {145, Qt::Key_ScrollLock}, {106, Qt::Key_Asterisk}, {107, Qt::Key_Plus},
    {109, Qt::Key_Minus}, {110, Qt::Key_Period}, {111, Qt::Key_Slash}, {188, Qt::Key_Comma},
    {12, Qt::Key_Clear},
}};

} // namespace

int vbKeyCode(const QKeyEvent *event)
{
    if (!event)
        return 0;
    const int key = event->key();
    // The keypad Enter and Shift+Tab (Backtab) report the same codes as Return and Tab, so forms
    // see one key; qtKey never gives them back.
    if (key == Qt::Key_Enter)
        return VbKeyReturn;
    if (key == Qt::Key_Backtab)
        return VbKeyTab;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return VbKeyA + (key - Qt::Key_A);
    // Keypad digits start from a different base than the top-row digits: Key_5 gives 101 with the
    // keypad modifier and 53 without it.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return event->modifiers() & Qt::KeypadModifier ? 96 + (key - Qt::Key_0) : 48 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VbKeyF1 + (key - Qt::Key_F1);
    for (const auto &[code, qt] : fixedKeys) {
        if (qt == key)
            return code;
    }
    return 0;
}

Qt::Key qtKey(int code)
{
    if (code >= VbKeyA && code <= VbKeyZ)
        return Qt::Key(Qt::Key_A + (code - VbKeyA));
    // Only top-row digit codes map back; keypad digit codes are not in the table, so they give
    // Qt::Key_unknown.
    if (code >= 48 && code <= 57)
        return Qt::Key(Qt::Key_0 + (code - 48));
    if (code >= VbKeyF1 && code < VbKeyF1 + 24)
        return Qt::Key(Qt::Key_F1 + (code - VbKeyF1));
    for (const auto &[vb, qt] : fixedKeys) {
        if (vb == code)
            return qt;
    }
    return Qt::Key_unknown;
}

int vbShift(Qt::KeyboardModifiers modifiers)
{
    int mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= ShiftMaskShift;
    if (modifiers & Qt::ControlModifier)
        mask |= ShiftMaskCtrl;
    if (modifiers & Qt::AltModifier)
        mask |= ShiftMaskAlt;
    return mask;
}

Qt::KeyboardModifiers qtModifiers(int mask)
{
    Qt::KeyboardModifiers modifiers;
    if (mask & ShiftMaskShift)
        modifiers |= Qt::ShiftModifier;
    if (mask & ShiftMaskCtrl)
        modifiers |= Qt::ControlModifier;
    if (mask & ShiftMaskAlt)
        modifiers |= Qt::AltModifier;
    return modifiers;
}

} // namespace zub::ui
