#pragma once

#include "platform/ui/Controls.h"

#include <QFont>
#include <QHash>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

namespace zub {

// The password entry control: one single-line box, Texto, that echoes every character as
// PasswordChar and accepts only the characters of KeysValidos, with an optional edit mask,
// output fill characters, a separator that jumps to the next field and field skipping.
//
// Hosts read and set Text, read MaxLength, set Enabled, BackColor, SelStart and SelLength and
// handle KeyDown, KeyPress, Click and Change; a host that changes or zeroes KeyCode / KeyAscii in
// its handler changes what the control does next. Every property setter reports the change with
// PropertyChanged(name), so that the form that hosts the control can mark itself changed.
class MyPasswordChar final : public QWidget
{
    Q_OBJECT
    Q_CLASSINFO("TypeName", "MyPasswordChar")
    Q_PROPERTY(QString Text READ Text WRITE setText USER true)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabledValue)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(int SelStart READ SelStart WRITE setSelStart)
    Q_PROPERTY(int SelLength READ SelLength WRITE setSelLength)
    Q_PROPERTY(QString KeysValidos READ KeysValidos WRITE setKeysValidos)
    Q_PROPERTY(int TypeMyTextBox READ TypeMyTextBox WRITE setTypeMyTextBox)
    Q_PROPERTY(QString Mask READ Mask WRITE setMask)
    Q_PROPERTY(QString MaskSalida READ MaskSalida WRITE setMaskSalida)
    Q_PROPERTY(QString Separador READ Separador WRITE setSeparador)
    Q_PROPERTY(QString PasswordChar READ PasswordChar WRITE setPasswordChar)
    Q_PROPERTY(QFont Font READ Font WRITE setFontValue)
    Q_PROPERTY(QString FontName READ FontName WRITE setFontName)
    Q_PROPERTY(float FontSize READ FontSize WRITE setFontSize)
    Q_PROPERTY(bool FontBold READ FontBold WRITE setFontBold)
    Q_PROPERTY(bool FontItalic READ FontItalic WRITE setFontItalic)
    Q_PROPERTY(bool FontStrikethru READ FontStrikethru WRITE setFontStrikethru)
    Q_PROPERTY(bool FontUnderline READ FontUnderline WRITE setFontUnderline)
    Q_PROPERTY(bool FontTransparent READ FontTransparent WRITE setFontTransparent)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE setBorderStyle)
    Q_PROPERTY(int Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE setToolTipText)

public:
    explicit MyPasswordChar(QWidget *parent = nullptr);
    ~MyPasswordChar() override;
    Q_DISABLE_COPY_MOVE(MyPasswordChar)

    // The default of KeysValidos: 108 characters, the last one a blank.
    static QString teclasValidasPorDefecto();

    ui::TextBox *Texto = nullptr;

    QString Text() const { return m_text; }
    // Refused (nothing changes, no error) when a character is not valid or the text is longer
    // than MaxLength; the change is reported either way.
    void setText(const QString &text);
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int length);
    bool Enabled() const { return m_enabled; }
    void setEnabledValue(bool enabled);
    // Kept only: the box's background follows Enabled alone.
    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 color);
    // The text colour while enabled, applied the next time the control is enabled.
    quint32 ForeColor() const { return m_foreColor; }
    void setForeColor(quint32 color);
    // Kept only; the box's own selection does not move.
    int SelStart() const { return m_selStart; }
    void setSelStart(int start);
    int SelLength() const { return m_selLength; }
    void setSelLength(int length);

    QString KeysValidos() const { return m_keysValidos; }
    void setKeysValidos(const QString &keys);
    int TypeMyTextBox() const { return m_typeMyTextBox; }
    void setTypeMyTextBox(int type);
    QString Mask() const { return m_mask; }
    void setMask(const QString &mask);
    QString MaskSalida() const { return m_maskSalida; }
    void setMaskSalida(const QString &mask);
    QString Separador() const { return m_separador; }
    void setSeparador(const QString &separador);
    QString PasswordChar() const { return m_passwordChar; }
    // At most one character; "" shows the text in clear; a longer value is ignored.
    void setPasswordChar(const QString &character);

    QFont Font() const { return m_font; }
    void setFontValue(const QFont &font);
    QString FontName() const { return m_fontName; }
    void setFontName(const QString &name);
    float FontSize() const { return m_fontSize; }
    void setFontSize(float size);
    bool FontBold() const { return m_fontBold; }
    void setFontBold(bool bold);
    bool FontItalic() const { return m_fontItalic; }
    void setFontItalic(bool italic);
    bool FontStrikethru() const { return m_fontStrikethru; }
    void setFontStrikethru(bool strike);
    bool FontUnderline() const { return m_fontUnderline; }
    void setFontUnderline(bool underline);
    bool FontTransparent() const { return m_fontTransparent; }
    void setFontTransparent(bool transparent);
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    int Alignment() const { return m_alignment; }
    void setAlignment(int alignment);
    QString ToolTipText() const { return m_toolTipText; }
    void setToolTipText(const QString &text);

    // The members that only keep a value (WhatsThisHelpID, Locked, LinkTopic, hWnd, ...): read
    // back what was set or loaded, or the member's default.
    QVariant Propiedad(const QString &nombre) const;
    void setPropiedad(const QString &nombre, const QVariant &valor);

    // The persisted properties of the control, in their order, with their defaults; loading
    // stores each value without the setters' checks; saving writes the values that differ from
    // their defaults. Both end by pushing the values into the box.
    static const QList<QPair<QString, QVariant>> &propiedadesPersistidas();
    void ReadProperties(const QVariantMap &bag);
    void WriteProperties(QVariantMap &bag);

    // Drawing, link, drag and data-loading members of a text-like control: they accept their
    // arguments and do nothing; the measuring ones answer zero.
    Q_INVOKABLE void Refresh() {}
    Q_INVOKABLE void ValidateControls() {}
    Q_INVOKABLE void size(float, float) {}
    Q_INVOKABLE void Scale_(const QVariant & = {}, const QVariant & = {}, const QVariant & = {}, const QVariant & = {}) {}
    Q_INVOKABLE void PSet_(float, float, qint32) {}
    Q_INVOKABLE void PopupMenu(QObject *, const QVariant & = {}, const QVariant & = {}, const QVariant & = {},
                               const QVariant & = {}) {}
    Q_INVOKABLE void PaintPicture(const QVariant &, float, float, const QVariant & = {}, const QVariant & = {},
                                  const QVariant & = {}, const QVariant & = {}, const QVariant & = {},
                                  const QVariant & = {}, const QVariant & = {}) {}
    Q_INVOKABLE void OLEDrag() {}
    Q_INVOKABLE void LinkSend() {}
    Q_INVOKABLE void LinkRequest() {}
    Q_INVOKABLE void LinkPoke() {}
    Q_INVOKABLE void LinkExecute(const QString &) {}
    Q_INVOKABLE void Line(qint16, float, float, float, float, qint32) {}
    Q_INVOKABLE void DataMemberChanged(const QString &) {}
    Q_INVOKABLE void Cls() {}
    Q_INVOKABLE void Circle_(float, float, float, qint32, float, float, float) {}
    Q_INVOKABLE void CancelAsyncRead(const QVariant & = {}) {}
    Q_INVOKABLE void AsyncRead(const QString &, qint32, const QVariant & = {}, const QVariant & = {}) {}
    Q_INVOKABLE float TextWidth(const QString &) const { return 0; }
    Q_INVOKABLE float TextHeight(const QString &) const { return 0; }
    Q_INVOKABLE float ScaleX(float, const QVariant & = {}, const QVariant & = {}) const { return 0; }
    Q_INVOKABLE float ScaleY(float, const QVariant & = {}, const QVariant & = {}) const { return 0; }
    Q_INVOKABLE qint32 Point(float, float) const { return 0; }
    Q_INVOKABLE bool CanPropertyChange(const QString &) const { return false; }

    // Text functions, as the data-entry boxes of the program have them.
    bool HayCaracteresInvalidos(const QString &Cadena, bool AdmiteEnter) const;
    bool CaracterValido(const QString &Caracter, bool AdmiteEnter, int posicion) const;
    QString AplicoMascara(const QString &Cadena, const QString &mascara, int maxlen) const;
    bool PosicionEnmascarada(int posicion) const;
    static QString CambiarLetra(const QString &Cadena, const QString &Caracter, int posicion);
    static bool Blancos(const QString &Cadena);
    bool IsNumeric() const;

Q_SIGNALS:
    void Click();
    void KeyDown(int &KeyCode, int &Shift);
    void KeyPress(int &KeyAscii);
    void KeyUp(int &KeyCode, int &Shift);
    void Change();
    void PropertyChanged(const QString &nombre);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Texto_Change();
    void Texto_KeyDown(int &KeyCode, int &Shift);
    void Texto_KeyPress(int &KeyAscii);
    void Texto_LostFocus();
    bool teclaPresionada(QKeyEvent *event);

    void AplicarText();
    void AplicarMaxLength();
    void AplicarBorderStyle();
    void AplicarEnabled();
    void AplicarAlignment();
    void AplicarFont();
    void ReaplicarMascara();
    void AplicarPasswordChar();
    void AplicarPropiedades();

    bool mascaraConLiteral() const { return !Blancos(m_mask); }

    QString m_text;
    QString m_keysValidos;
    int m_typeMyTextBox = 0;
    QString m_mask;
    QString m_maskSalida;
    QString m_separador;
    QString m_passwordChar = QStringLiteral("*");
    int m_maxLength = 0;
    bool m_enabled = true;
    quint32 m_foreColor = 0;
    quint32 m_backColor = 0;
    int m_selStart = 0;
    int m_selLength = 0;
    QFont m_font;
    QString m_fontName = QStringLiteral("MS Sans Serif");
    float m_fontSize = 8;
    bool m_fontBold = false;
    bool m_fontItalic = false;
    bool m_fontStrikethru = false;
    bool m_fontUnderline = false;
    bool m_fontTransparent = false;
    int m_borderStyle = 1;
    int m_alignment = 0;
    QString m_toolTipText;
    QHash<QString, QVariant> m_otros;
    int m_anidamiento = 0;
    class EstiloEco;
    EstiloEco *m_estilo = nullptr;
};

} // namespace zub
