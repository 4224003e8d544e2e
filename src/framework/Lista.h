#pragma once

#include <QString>
#include <QStringList>

namespace zub {

// A text split on a one-character separator into a 0-based array of items, read back by 1-based
// number and joined again. A trailing separator adds no empty item; empty items between two
// separators, or before a leading one, are kept.
class Lista final
{
public:
    QString Separador = QStringLiteral(",");
    qint16 Count = 0;      // items found by the last Init
    QString pfsCadena;     // the text given to the last Init

    // Splits `sCadena`; a given `sSeparador` replaces Separador for this and later calls.
    // A text with no items leaves the previous array in place while Count becomes 0.
    void Init(const QString &sCadena);
    void Init(const QString &sCadena, const QString &sSeparador);
    // A copy of the item array (empty before any Init found an item).
    QStringList GetArray() const { return m_items; }
    // Item `ItemN` (from 1). Out of range: shows "El item solicitado no pertenece al rango de la
    // lista en Lista - GetItemArray" and returns an empty text.
    QString GetItemArray(qint16 ItemN) const;
    // Every element of the array joined with Separador.
    QString GetCadena() const;

private:
    QStringList m_items;
};

} // namespace zub
