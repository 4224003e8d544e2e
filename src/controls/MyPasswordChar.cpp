#include "controls/MyPasswordChar.h"

#include "platform/ui/ControlInfo.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/SendKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QProxyStyle>

namespace zub {

// The box's echo character comes from the style; each control answers its own.
class MyPasswordChar::EstiloEco final : public QProxyStyle
{
public:
    EstiloEco() : QProxyStyle(QApplication::style()->name()) {}
    QChar caracter = u'*';

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *returnData) const override
    {
        if (hint == QStyle::SH_LineEdit_PasswordCharacter)
            return caracter.unicode();
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

namespace {

constexpr quint32 kBlanco = 0xFFFFFF;
constexpr quint32 kGrisDeshabilitado = 0xE0E0E0;
constexpr quint32 kTextoGris = 0x80000011;

constexpr int kAsciiBackspace = 8;
constexpr int kAsciiLineFeed = 10;
constexpr int kAsciiEnter = 13;

const char *const kNombresPersistidos[] = {
    "BackColor", "TypeMyTextBox", "KeysValidos", "MaskSalida", "Separador", "PasswordChar", "Mask", "ForeColor",
    "Enabled", "Font", "BackStyle", "BorderStyle", "WhatsThisHelpID", "ToolTipText", "Text", "SelText", "SelStart",
    "SelLength", "ScrollBars", "ScaleWidth", "ScaleTop", "ScaleMode", "ScaleLeft", "ScaleHeight", "RightToLeft",
    "Picture", "PasswordChar", "PaletteMode", "Palette", "OLEDropMode", "OLEDragMode", "MousePointer", "MouseIcon",
    "MaxLength", "MaskPicture", "MaskColor", "Locked", "LinkTopic", "LinkTimeout", "LinkMode", "LinkItem", "Image",
    "HyperLink", "hWnd", "HitBehavior", "HideSelection", "hDC", "HasDC", "FontUnderline", "FontTransparent",
    "FontStrikethru", "FontSize", "FontName", "FontItalic", "FontBold", "FillStyle", "FillColor", "DrawWidth",
    "DrawStyle", "DrawMode", "DataMembers", "DataMember", "DataFormat", "CurrentY", "CurrentX", "Controls",
    "ContainerHwnd", "ClipControls", "ClipBehavior", "CausesValidation", "AutoRedraw", "Appearance", "Alignment",
    "ActiveControl",
};

QVariant defectoDe(const QString &nombre)
{
    if (nombre == QLatin1String("KeysValidos"))
        return MyPasswordChar::teclasValidasPorDefecto();
    if (nombre == QLatin1String("PasswordChar"))
        return QStringLiteral("*");
    if (nombre == QLatin1String("BorderStyle"))
        return 1;
    if (nombre == QLatin1String("Enabled"))
        return true;
    if (nombre == QLatin1String("FontSize"))
        return 8.0f;
    if (nombre == QLatin1String("FontName"))
        return QStringLiteral("MS Sans Serif");
    if (nombre == QLatin1String("Font"))
        return QVariant();
    static const QStringList textos = {QStringLiteral("MaskSalida"), QStringLiteral("Separador"), QStringLiteral("Mask"),
                                       QStringLiteral("ToolTipText"), QStringLiteral("Text"), QStringLiteral("SelText"),
                                       QStringLiteral("LinkTopic"), QStringLiteral("LinkItem"), QStringLiteral("DataMember")};
    if (textos.contains(nombre))
        return QString();
    static const QStringList logicos = {QStringLiteral("RightToLeft"), QStringLiteral("Locked"), QStringLiteral("HideSelection"),
                                        QStringLiteral("HasDC"), QStringLiteral("FontUnderline"), QStringLiteral("FontTransparent"),
                                        QStringLiteral("FontStrikethru"), QStringLiteral("FontItalic"), QStringLiteral("FontBold"),
                                        QStringLiteral("ClipControls"), QStringLiteral("CausesValidation"), QStringLiteral("AutoRedraw")};
    if (logicos.contains(nombre))
        return false;
    static const QStringList objetos = {QStringLiteral("Picture"), QStringLiteral("Palette"), QStringLiteral("MouseIcon"),
                                        QStringLiteral("MaskPicture"), QStringLiteral("Image"), QStringLiteral("HyperLink"),
                                        QStringLiteral("DataMembers"), QStringLiteral("DataFormat"), QStringLiteral("Controls"),
                                        QStringLiteral("ActiveControl")};
    if (objetos.contains(nombre))
        return QVariant();
    static const QStringList reales = {QStringLiteral("ScaleWidth"), QStringLiteral("ScaleTop"), QStringLiteral("ScaleLeft"),
                                       QStringLiteral("ScaleHeight"), QStringLiteral("CurrentY"), QStringLiteral("CurrentX")};
    if (reales.contains(nombre))
        return 0.0f;
    return 0;
}

} // namespace

QString MyPasswordChar::teclasValidasPorDefecto()
{
    return QStringLiteral("ABCDEFGHIJKLMNÑOPQRSTUVWXYZabcdefghijklmnñopqrstuvwxyzÁÉÍÓÚÜáéíóúü0123456789.,;:+-*/=!¡#$()¿?´%&@[]<>_°|^{} ");
}

MyPasswordChar::MyPasswordChar(QWidget *parent)
    : QWidget(parent)
    , m_keysValidos(teclasValidasPorDefecto())
{
    Texto = new ui::TextBox(this);
    Texto->setObjectName(QStringLiteral("Texto"));
    Texto->move(0, 0);
    m_estilo = new EstiloEco;
    m_estilo->setParent(this);
    Texto->setStyle(m_estilo);
    Texto->setEchoMode(QLineEdit::Password);
    Texto->installEventFilter(this);
    setFocusProxy(Texto);
    connect(Texto, &QLineEdit::textChanged, this, [this] { Texto_Change(); });
    m_font = parent ? parent->font() : QApplication::font();
    resize(Texto->sizeHint());
    AplicarPropiedades();
}

MyPasswordChar::~MyPasswordChar() = default;

// --- text functions --------------------------------------------------------------------------

bool MyPasswordChar::Blancos(const QString &Cadena)
{
    for (const QChar c : Cadena) {
        if (c != u' ')
            return false;
    }
    return true;
}

bool MyPasswordChar::CaracterValido(const QString &Caracter, bool AdmiteEnter, int posicion) const
{
    const bool enTeclas = !Caracter.isEmpty() && m_keysValidos.contains(Caracter);
    const bool esEnter = (Caracter == QLatin1String("\r") || Caracter == QLatin1String("\n")) && AdmiteEnter;
    if (enTeclas || esEnter)
        return true;
    if (Blancos(m_mask))
        return false;
    if (posicion > m_mask.size())
        return true;
    const QChar deMascara = m_mask.at(posicion - 1);
    return deMascara == u' ' || Caracter == QString(deMascara);
}

bool MyPasswordChar::HayCaracteresInvalidos(const QString &Cadena, bool AdmiteEnter) const
{
    for (int i = 0; i < Cadena.size(); ++i) {
        if (!CaracterValido(Cadena.mid(i, 1), AdmiteEnter, i + 1))
            return true;
    }
    return false;
}

QString MyPasswordChar::AplicoMascara(const QString &Cadena, const QString &mascara, int maxlen) const
{
    if (Blancos(mascara))
        return Cadena;
    QString texto = Cadena;
    QString mask = mascara;
    if (texto.size() < mask.size())
        texto = texto.leftJustified(mask.size(), u' ');
    else
        mask = mask.leftJustified(texto.size(), u' ');
    for (int i = 0; i < texto.size(); ++i) {
        if (mask.at(i) != u' ' && mask.at(i) != texto.at(i))
            texto[i] = mask.at(i);
    }
    if (maxlen >= 1 && texto.size() > maxlen)
        texto.truncate(maxlen);
    return texto;
}

bool MyPasswordChar::PosicionEnmascarada(int posicion) const
{
    if (posicion < 1 || posicion > m_mask.size())
        return false;
    return m_mask.at(posicion - 1) != u' ';
}

QString MyPasswordChar::CambiarLetra(const QString &Cadena, const QString &Caracter, int posicion)
{
    return Cadena.left(posicion - 1) + Caracter + Cadena.mid(posicion);
}

bool MyPasswordChar::IsNumeric() const
{
    if (m_keysValidos.size() != 10)
        return false;
    for (char d = '0'; d <= '9'; ++d) {
        if (!m_keysValidos.contains(QLatin1Char(d)))
            return false;
    }
    return true;
}

// --- handlers of the box -------------------------------------------------------------------------

void MyPasswordChar::Texto_Change()
{
    // The box reports a change only when its text really changes; a stored text that no longer
    // passes the checks (KeysValidos narrowed since) must not bounce for ever.
    if (m_anidamiento > 4)
        return;
    ++m_anidamiento;
    const QString interno = Texto->text();
    if (HayCaracteresInvalidos(interno, false) || (m_maxLength > 0 && interno.size() > m_maxLength)) {
        Texto->setText(m_text);
    } else {
        const QString enmascarado = AplicoMascara(interno, m_mask, m_maxLength);
        if (enmascarado != interno)
            Texto->setText(enmascarado);
        m_text = Texto->text();
    }
    --m_anidamiento;
    Q_EMIT Change();
}

void MyPasswordChar::Texto_KeyDown(int &KeyCode, int &Shift)
{
    Q_EMIT KeyDown(KeyCode, Shift);
    if (!Texto->hasSelectedText() && m_maxLength > 0) {
        const int caret = Texto->cursorPosition();
        const bool izquierdaAlInicio = KeyCode == ui::VbKeyLeft && caret == 0;
        const bool derechaAlFinal = KeyCode == ui::VbKeyRight && caret == m_maxLength;
        if (m_typeMyTextBox == 1 && derechaAlFinal)
            ui::sendKeys(QStringLiteral("{Tab}"));
        else if (m_typeMyTextBox == 2 && izquierdaAlInicio)
            ui::sendKeys(QStringLiteral("+{Tab}"));
        else if (m_typeMyTextBox == 2 && derechaAlFinal)
            ui::sendKeys(QStringLiteral("{Tab}"));
        else if (m_typeMyTextBox == 3 && izquierdaAlInicio)
            ui::sendKeys(QStringLiteral("+{Tab}"));
    }
    if (KeyCode == ui::VbKeyDelete && mascaraConLiteral())
        KeyCode = 0;
}

void MyPasswordChar::Texto_KeyPress(int &KeyAscii)
{
    const QString caracter = QString(QChar(KeyAscii));
    if (!m_separador.isEmpty() && caracter == m_separador)
        ui::sendKeys(QStringLiteral("{Tab}"));

    const bool aceptada = m_keysValidos.contains(caracter) || KeyAscii == kAsciiBackspace || KeyAscii == kAsciiEnter;
    if (!aceptada) {
        KeyAscii = 0;
    } else {
        Q_EMIT KeyPress(KeyAscii);
        const bool sinSeleccion = !Texto->hasSelectedText();
        const int caret = Texto->cursorPosition();
        if ((m_typeMyTextBox == 2 || m_typeMyTextBox == 3) && KeyAscii == kAsciiBackspace && sinSeleccion && caret == 0)
            ui::sendKeys(QStringLiteral("+{Tab}"));
        else if ((m_typeMyTextBox == 1 || m_typeMyTextBox == 2) && caret == m_maxLength - 1 && KeyAscii != kAsciiBackspace
                 && sinSeleccion && m_maxLength != 0)
            ui::sendKeys(QStringLiteral("{Tab}"));
    }

    if (KeyAscii != 0 && Texto->selectedText().size() > 1 && mascaraConLiteral())
        KeyAscii = 0;

    if (mascaraConLiteral() && KeyAscii != 0) {
        int p = Texto->cursorPosition() + 1;
        if (KeyAscii == kAsciiBackspace) {
            if (p <= 1) {
                KeyAscii = 0;
            } else {
                if (PosicionEnmascarada(p - 1))
                    p = p - 1;
                if (p - 1 >= 1) {
                    Texto->setText(CambiarLetra(Texto->text(), QStringLiteral(" "), p - 1));
                    Texto->setCursorPosition(p - 2);
                    KeyAscii = 0;
                }
            }
        } else {
            if (PosicionEnmascarada(p))
                p = p + 1;
            if (KeyAscii != kAsciiEnter && KeyAscii != kAsciiLineFeed) {
                Texto->setText(CambiarLetra(Texto->text(), QString(QChar(KeyAscii)), p));
                KeyAscii = 0;
                Texto->setCursorPosition(p);
            }
        }
    }

    if (m_maxLength > 0 && Texto->text().size() == m_maxLength && KeyAscii != kAsciiBackspace)
        KeyAscii = 0;
    if (KeyAscii == kAsciiEnter)
        KeyAscii = 0;
}

void MyPasswordChar::Texto_LostFocus()
{
    QString texto = Texto->text();
    if (!m_mask.isEmpty()) {
        const int largo = texto.size();
        for (int i = 1; i <= largo; ++i) {
            if (texto.mid(i - 1, 1) == QLatin1String(" "))
                texto = CambiarLetra(texto, m_maskSalida.mid(i - 1, 1), i);
        }
        Texto->setText(texto);
        return;
    }
    if (texto.isEmpty())
        return;
    for (int i = texto.size() + 1; i <= m_maskSalida.size(); ++i)
        texto = m_maskSalida.mid(i - 1, 1) + texto;
    if (texto != Texto->text())
        Texto->setText(texto);
}

bool MyPasswordChar::teclaPresionada(QKeyEvent *event)
{
    // Tab moves between the host's fields before any control sees it.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return false;
    int keyCode = ui::vbKeyCode(event);
    int shift = ui::vbShift(event->modifiers());
    Texto_KeyDown(keyCode, shift);

    int keyAscii = 0;
    if (event->key() == Qt::Key_Backspace)
        keyAscii = kAsciiBackspace;
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        keyAscii = kAsciiEnter;
    else if (!event->text().isEmpty())
        keyAscii = event->text().at(0).unicode();
    if (keyAscii == 0)
        return keyCode == 0; // a key without a character: the box handles it unless it was dropped

    const int tecleada = keyAscii;
    Texto_KeyPress(keyAscii);
    if (keyAscii == 0)
        return true;
    if (keyAscii == tecleada)
        return false;
    // The host replaced the character.
    if (keyAscii == kAsciiBackspace)
        Texto->backspace();
    else
        Texto->insert(QString(QChar(keyAscii)));
    return true;
}

bool MyPasswordChar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != Texto)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return teclaPresionada(static_cast<QKeyEvent *>(event));
    case QEvent::KeyRelease: {
        auto *tecla = static_cast<QKeyEvent *>(event);
        int keyCode = ui::vbKeyCode(tecla);
        int shift = ui::vbShift(tecla->modifiers());
        Q_EMIT KeyUp(keyCode, shift);
        return false;
    }
    case QEvent::FocusOut:
        Texto_LostFocus();
        return false;
    case QEvent::MouseButtonRelease:
        Q_EMIT Click();
        return false;
    default:
        return false;
    }
}

void MyPasswordChar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Texto->setGeometry(0, 0, width(), height());
}

// --- pushing values into the box -----------------------------------------------------------------

void MyPasswordChar::AplicarText()
{
    Texto->setText(m_text);
}

void MyPasswordChar::AplicarMaxLength()
{
    Texto->setMaxLength(m_maxLength);
}

void MyPasswordChar::AplicarBorderStyle()
{
    Texto->setFrame(m_borderStyle != 0);
}

void MyPasswordChar::AplicarEnabled()
{
    QWidget::setEnabled(m_enabled);
    if (m_enabled) {
        ui::setBackColor(Texto, kBlanco);
        ui::setForeColor(Texto, m_foreColor);
        ui::setBackColor(this, kBlanco);
    } else {
        ui::setBackColor(this, kGrisDeshabilitado);
        ui::setForeColor(Texto, kTextoGris);
        ui::setBackColor(Texto, kGrisDeshabilitado);
    }
}

void MyPasswordChar::AplicarAlignment()
{
    Texto->setAlignmentCode(qint16(m_alignment));
}

void MyPasswordChar::AplicarFont()
{
    m_fontBold = m_font.bold();
    m_fontItalic = m_font.italic();
    m_fontName = m_font.family();
    m_fontSize = float(m_font.pointSizeF());
    m_fontStrikethru = m_font.strikeOut();
    m_fontUnderline = m_font.underline();
    QFont copia = Texto->font();
    copia.setFamily(m_fontName);
    copia.setBold(m_fontBold);
    copia.setItalic(m_fontItalic);
    if (m_fontSize > 0)
        copia.setPointSizeF(m_fontSize);
    copia.setStrikeOut(m_fontStrikethru);
    copia.setUnderline(m_fontUnderline);
    Texto->setFont(copia);
}

void MyPasswordChar::ReaplicarMascara()
{
    const QString enmascarado = AplicoMascara(Texto->text(), m_mask, m_maxLength);
    if (enmascarado == Texto->text())
        return;
    Texto->setText(enmascarado);
    if (HayCaracteresInvalidos(Texto->text(), false)) {
        Texto->setText(QString());
        Texto->setText(AplicoMascara(Texto->text(), m_mask, m_maxLength));
    }
}

void MyPasswordChar::AplicarPasswordChar()
{
    if (m_passwordChar.isEmpty()) {
        Texto->setEchoMode(QLineEdit::Normal);
        return;
    }
    m_estilo->caracter = m_passwordChar.at(0);
    Texto->setEchoMode(QLineEdit::Normal);
    Texto->setEchoMode(QLineEdit::Password);
    Texto->update();
}

void MyPasswordChar::AplicarPropiedades()
{
    AplicarText();
    AplicarMaxLength();
    AplicarBorderStyle();
    AplicarEnabled();
    AplicarAlignment();
    AplicarFont();
    ReaplicarMascara();
    AplicarPasswordChar();
}

// --- properties --------------------------------------------------------------------------------

void MyPasswordChar::setText(const QString &text)
{
    if (!HayCaracteresInvalidos(text, false) && !(m_maxLength > 0 && text.size() > m_maxLength)) {
        m_text = text;
        AplicarText();
    }
    Q_EMIT PropertyChanged(QStringLiteral("Text"));
}

void MyPasswordChar::setMaxLength(int length)
{
    m_maxLength = length;
    AplicarMaxLength();
    Q_EMIT PropertyChanged(QStringLiteral("MaxLength"));
}

void MyPasswordChar::setEnabledValue(bool enabled)
{
    m_enabled = enabled;
    AplicarEnabled();
    Q_EMIT PropertyChanged(QStringLiteral("Enabled"));
}

void MyPasswordChar::setBackColor(quint32 color)
{
    m_backColor = color;
    Q_EMIT PropertyChanged(QStringLiteral("BackColor"));
}

void MyPasswordChar::setForeColor(quint32 color)
{
    m_foreColor = color;
    Q_EMIT PropertyChanged(QStringLiteral("ForeColor"));
}

void MyPasswordChar::setSelStart(int start)
{
    m_selStart = start;
    Q_EMIT PropertyChanged(QStringLiteral("SelStart"));
}

void MyPasswordChar::setSelLength(int length)
{
    m_selLength = length;
    Q_EMIT PropertyChanged(QStringLiteral("SelLength"));
}

void MyPasswordChar::setKeysValidos(const QString &keys)
{
    m_keysValidos = keys;
    Q_EMIT PropertyChanged(QStringLiteral("KeysValidos"));
}

void MyPasswordChar::setTypeMyTextBox(int type)
{
    m_typeMyTextBox = type;
    Q_EMIT PropertyChanged(QStringLiteral("TypeMyTextBox"));
}

void MyPasswordChar::setMask(const QString &mask)
{
    m_mask = mask;
    ReaplicarMascara();
    Q_EMIT PropertyChanged(QStringLiteral("Mask"));
}

void MyPasswordChar::setMaskSalida(const QString &mask)
{
    m_maskSalida = mask;
    Q_EMIT PropertyChanged(QStringLiteral("MaskSalida"));
}

void MyPasswordChar::setSeparador(const QString &separador)
{
    m_separador = separador;
    Q_EMIT PropertyChanged(QStringLiteral("Separador"));
}

void MyPasswordChar::setPasswordChar(const QString &character)
{
    if (character.size() > 1)
        return;
    m_passwordChar = character;
    AplicarPasswordChar();
    Q_EMIT PropertyChanged(QStringLiteral("PasswordChar"));
}

void MyPasswordChar::setFontValue(const QFont &font)
{
    m_font = font;
    AplicarFont();
    Q_EMIT PropertyChanged(QStringLiteral("Font"));
}

void MyPasswordChar::setFontName(const QString &name)
{
    m_font.setFamily(name);
    AplicarFont();
    Q_EMIT PropertyChanged(QStringLiteral("FontName"));
}

void MyPasswordChar::setFontSize(float size)
{
    if (size > 0)
        m_font.setPointSizeF(size);
    AplicarFont();
    Q_EMIT PropertyChanged(QStringLiteral("FontSize"));
}

void MyPasswordChar::setFontBold(bool bold)
{
    m_font.setBold(bold);
    AplicarFont();
    Q_EMIT PropertyChanged(QStringLiteral("FontBold"));
}

void MyPasswordChar::setFontItalic(bool italic)
{
    m_font.setItalic(italic);
    AplicarFont();
    Q_EMIT PropertyChanged(QStringLiteral("FontItalic"));
}

void MyPasswordChar::setFontStrikethru(bool strike)
{
    m_font.setStrikeOut(strike);
    AplicarFont();
    Q_EMIT PropertyChanged(QStringLiteral("FontStrikethru"));
}

void MyPasswordChar::setFontUnderline(bool underline)
{
    m_font.setUnderline(underline);
    AplicarFont();
    Q_EMIT PropertyChanged(QStringLiteral("FontUnderline"));
}

void MyPasswordChar::setFontTransparent(bool transparent)
{
    m_fontTransparent = transparent;
    AplicarFont();
    Q_EMIT PropertyChanged(QStringLiteral("FontTransparent"));
}

void MyPasswordChar::setBorderStyle(int style)
{
    m_borderStyle = style;
    AplicarBorderStyle();
    Q_EMIT PropertyChanged(QStringLiteral("BorderStyle"));
}

void MyPasswordChar::setAlignment(int alignment)
{
    m_alignment = alignment;
    AplicarAlignment();
    Q_EMIT PropertyChanged(QStringLiteral("Alignment"));
}

void MyPasswordChar::setToolTipText(const QString &text)
{
    m_toolTipText = text;
    Q_EMIT PropertyChanged(QStringLiteral("ToolTipText"));
}

QVariant MyPasswordChar::Propiedad(const QString &nombre) const
{
    if (const int indice = metaObject()->indexOfProperty(nombre.toLatin1().constData()); indice >= 0)
        return metaObject()->property(indice).read(this);
    return m_otros.contains(nombre) ? m_otros.value(nombre) : defectoDe(nombre);
}

void MyPasswordChar::setPropiedad(const QString &nombre, const QVariant &valor)
{
    if (const int indice = metaObject()->indexOfProperty(nombre.toLatin1().constData()); indice >= 0) {
        metaObject()->property(indice).write(this, valor);
        return;
    }
    m_otros.insert(nombre, valor);
    Q_EMIT PropertyChanged(nombre.compare(QLatin1String("hwnd"), Qt::CaseInsensitive) == 0 ? QStringLiteral("hWnd") : nombre);
}

const QList<QPair<QString, QVariant>> &MyPasswordChar::propiedadesPersistidas()
{
    static const QList<QPair<QString, QVariant>> lista = [] {
        QList<QPair<QString, QVariant>> entradas;
        for (const char *nombre : kNombresPersistidos)
            entradas.append({QString::fromLatin1(nombre), defectoDe(QString::fromLatin1(nombre))});
        return entradas;
    }();
    return lista;
}

void MyPasswordChar::ReadProperties(const QVariantMap &bag)
{
    for (const auto &[nombre, defecto] : propiedadesPersistidas()) {
        const QVariant valor = bag.value(nombre, defecto);
        if (nombre == QLatin1String("BackColor")) m_backColor = valor.toUInt();
        else if (nombre == QLatin1String("TypeMyTextBox")) m_typeMyTextBox = valor.toInt();
        else if (nombre == QLatin1String("KeysValidos")) m_keysValidos = valor.toString();
        else if (nombre == QLatin1String("MaskSalida")) m_maskSalida = valor.toString();
        else if (nombre == QLatin1String("Separador")) m_separador = valor.toString();
        else if (nombre == QLatin1String("PasswordChar")) m_passwordChar = valor.toString();
        else if (nombre == QLatin1String("Mask")) m_mask = valor.toString();
        else if (nombre == QLatin1String("ForeColor")) m_foreColor = valor.toUInt();
        else if (nombre == QLatin1String("Enabled")) m_enabled = valor.toBool();
        else if (nombre == QLatin1String("Font")) { if (valor.canConvert<QFont>() && valor.isValid()) m_font = valor.value<QFont>(); }
        else if (nombre == QLatin1String("BorderStyle")) m_borderStyle = valor.toInt();
        else if (nombre == QLatin1String("ToolTipText")) m_toolTipText = valor.toString();
        else if (nombre == QLatin1String("Text")) m_text = valor.toString();
        else if (nombre == QLatin1String("SelStart")) m_selStart = valor.toInt();
        else if (nombre == QLatin1String("SelLength")) m_selLength = valor.toInt();
        else if (nombre == QLatin1String("MaxLength")) m_maxLength = valor.toInt();
        else if (nombre == QLatin1String("FontUnderline")) m_fontUnderline = valor.toBool();
        else if (nombre == QLatin1String("FontTransparent")) m_fontTransparent = valor.toBool();
        else if (nombre == QLatin1String("FontStrikethru")) m_fontStrikethru = valor.toBool();
        else if (nombre == QLatin1String("FontSize")) m_fontSize = valor.toFloat();
        else if (nombre == QLatin1String("FontName")) m_fontName = valor.toString();
        else if (nombre == QLatin1String("FontItalic")) m_fontItalic = valor.toBool();
        else if (nombre == QLatin1String("FontBold")) m_fontBold = valor.toBool();
        else if (nombre == QLatin1String("Alignment")) m_alignment = valor.toInt();
        else m_otros.insert(nombre, valor);
    }
    AplicarPropiedades();
}

void MyPasswordChar::WriteProperties(QVariantMap &bag)
{
    for (const auto &[nombre, defecto] : propiedadesPersistidas()) {
        const QVariant valor = Propiedad(nombre);
        if (valor != defecto)
            bag.insert(nombre, valor);
    }
    AplicarPropiedades();
}

} // namespace zub
