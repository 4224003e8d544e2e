#pragma once

namespace zub::ui {

// The screen's mouse pointer as the forms set it: 0 default, 11 hourglass.
enum MousePointerShape : int { PointerDefault = 0, PointerHourglass = 11 };

int mousePointer();
void setMousePointer(int shape);

// Shows the hourglass (or another shape) for as long as it lives and puts back the pointer it
// found, on every way out of the scope.
class MousePointerGuard final
{
public:
    explicit MousePointerGuard(int shape = PointerHourglass);
    ~MousePointerGuard();
    MousePointerGuard(const MousePointerGuard &) = delete;
    MousePointerGuard &operator=(const MousePointerGuard &) = delete;

private:
    int m_previous;
};

} // namespace zub::ui
