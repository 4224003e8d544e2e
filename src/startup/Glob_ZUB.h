#pragma once

// Values of the start-up subsystem that live for the whole run.

#include <QtGlobal>

namespace zub {

// The form code of the task to run, set by the main window before it loads the dispatcher.
inline qint16 giCodFormulario = 0;
// The configured number of administrator users (read when the main window loads).
inline qint16 giTotalAdministradores = 0;

// The code of this program in every table of the family.
inline constexpr const char *kSistemaZub = "ZUB";

} // namespace zub
