#pragma once

#include <QLabel>
#include <QList>
#include <QStatusBar>

namespace zub::ui {

class StatusBar;

// One panel of a status bar. Width is in twips, as the forms size panels; Alignment 0 left,
// 1 centre, 2 right; Bevel 0 none, 1 inset, 2 raised.
class StatusPanel final : public QLabel
{
    Q_OBJECT
    Q_CLASSINFO("TypeName", "Panel")
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(QString Key READ Key)
    Q_PROPERTY(int Index READ Index)
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(int Alignment READ Alignment WRITE setAlignmentCode)
    Q_PROPERTY(int Bevel READ Bevel WRITE setBevel)

public:
    StatusPanel(StatusBar *bar, const QString &key, const QString &text);
    Q_DISABLE_COPY_MOVE(StatusPanel)

    QString Text() const { return text(); }
    QString Key() const { return m_key; }
    int Index() const;
    int Width() const;
    void setWidth(int twips);
    int Alignment() const { return m_alignment; }
    void setAlignmentCode(int code);
    int Bevel() const { return m_bevel; }
    void setBevel(int bevel);
    void setPicture(const QPixmap &picture);

Q_SIGNALS:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    StatusBar *m_bar;
    QString m_key;
    int m_alignment = 0;
    int m_bevel = 1;
    int m_widthTwips = -1;
};

// The status bar of a form ("BarradeEstado"): numbered panels from 1; a new bar has panel 1.
class StatusBar final : public QStatusBar
{
    Q_OBJECT
    Q_CLASSINFO("TypeName", "StatusBar")
    Q_PROPERTY(int Width READ Width WRITE setWidth)

public:
    explicit StatusBar(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(StatusBar)

    int PanelCount() const { return int(m_panels.size()); }
    // Panel `index` (from 1), or null when the bar has no such panel.
    StatusPanel *Panel(int index) const;
    StatusPanel *Panel(const QString &key) const;
    // Adds a panel at position `index` (from 1; -1 or past the end adds it last).
    StatusPanel *AddPanel(int index = -1, const QString &key = QString(), const QString &text = QString());
    void RemovePanel(int index);
    int indexOf(const StatusPanel *panel) const { return int(m_panels.indexOf(panel)) + 1; }

    // The bar's width in twips; panels keep theirs.
    int Width() const;
    void setWidth(int twips);

Q_SIGNALS:
    // A click on a panel, with the panel's index (from 1).
    void PanelClick(int index);

private:
    QList<StatusPanel *> m_panels;
};

} // namespace zub::ui
