#pragma once

// The program's entry: the command line, the connections, the user's checks, the session checks
// and the main window.

#include <QString>
#include <QStringList>

namespace zub {

// The process's argument text: the words after the program's name, joined by blanks. main()
// gives it from argv; tests set it before calling Main().
void setLineaDeComandos(const QString &texto);
QString lineaDeComandos();

// Splits the argument text on blanks and tabs. Element 0 stays empty; elements 1..n hold the n
// words found, at most `maxPalabras` (scanning stops at the word after the last one kept).
QStringList ParsearLineaDeComandos(int maxPalabras = 10);
QStringList ParsearLineaDeComandos(const QString &texto, int maxPalabras);

// The start-up sequence. True when the main window is shown and the program goes on in its event
// loop; false when the start was refused (its messages already shown) and the program must end.
bool Main();

// Loads the general configuration, then validates the user for this program.
bool ValidarIngresoUsuario(const QString &usuario);
// The user exists, is enabled ("N") and has a menu of `sistema`. Sets giCodUsuario and
// gsTipoUsuario on success.
bool ValidarUsuarioSistema(const QString &usuario, const QString &sistema);

// Lets the next Main() of this process start afresh: releases the one-copy lock that a run holds
// (tests run the sequence several times in one process).
void LiberarInstancia();

} // namespace zub
