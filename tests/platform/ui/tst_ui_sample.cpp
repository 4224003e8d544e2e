/*
 * Builds one form holding every wrapped control kind, fed by a fixed four-row source, then checks
 * the form's type names and saves a screenshot of it. SampleRows answers the grids' queries with
 * constant column names, types and values. frmMuestra builds and lays out all the controls in its
 * constructor and gives the same source to both grids. The test slot shows the form, waits until
 * it is exposed, gathers typeName of every descendant object and writes the grabbed image under
 * the folder named by ZUB_BINARY_DIR.
 */
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlInfo.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RowSource.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TabControl.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <QtTest>

using namespace zub::ui;

namespace {

// Read-only source of four rows by three columns. Every lookup goes through at(), so callers must
// keep row and column inside the counts it reports.
class SampleRows final : public RowSource
{
public:
    int rowCount() const override { return 4; }
    int columnCount() const override { return 3; }
    QString columnName(int c) const override { return QStringList {"USUARIO", "NOMBRE", "ALTA"}.at(c); }
    // Per-column type codes, indexed the same way as the column names.
    int columnType(int c) const override { return QList<int> {200, 200, 135}.at(c); }
    int numericScale(int) const override { return 0; }
    QVariant value(int row, int column) const override
    {
        static const QStringList users {"ADMIN", "JPEREZ", "MGOMEZ", "LRUIZ"};
        static const QStringList names {"Administrador", "Juan Pérez", "María Gómez", "Lucía Ruiz"};
        if (column == 0)
            return users.at(row);
        if (column == 1)
            return names.at(row);
        // Every column other than 0 and 1 gets a date at midnight whose day is 10 plus the row, so
        // row 3 gives day 13.
        return QDateTime(QDate(2026, 1, 10 + row), QTime(0, 0));
    }
};

// A form with one of every wrapped control, laid out as a task form is.
class frmMuestra final : public Form
{
    Q_OBJECT
public:
    // The grids get only the pointer, so the source must live at least as long as the form; the
    // test declares it before the form for that reason.
    explicit frmMuestra(const RowSource *rows)
    {
        setCaption(QStringLiteral("Muestra de controles"));
        auto *main = new QVBoxLayout(this);

        auto *images = new ImageList(this);
        // Three standard icons are added in order so the toolbar has an image list to draw from.
        for (QStyle::StandardPixmap icon : {QStyle::SP_FileDialogDetailedView, QStyle::SP_DialogSaveButton,
                                            QStyle::SP_BrowserReload})
            images->Add(style()->standardIcon(icon));
        auto *toolbar = new Toolbar(this);
        toolbar->setObjectName(QStringLiteral("ToolbarFrecuentes"));
        toolbar->setImageList(images);
        // setTag is called on the returned button, so AddButton must hand back a button for a
        // default-style entry.
        toolbar->AddButton(-1, QStringLiteral("Versiones"), QString(), ToolbarButton::Default, 1)->setTag(QStringLiteral("197"));
        toolbar->AddButton(-1, QString(), QString(), ToolbarButton::Separator);
        toolbar->AddButton(-1, QStringLiteral("Usuarios"), QString(), ToolbarButton::Default, 2)->setTag(QStringLiteral("106"));
        main->addWidget(toolbar);

        auto *tabs = new TabControl(this);
        tabs->setObjectName(QStringLiteral("SSTab1"));
        // AddTab returns the page widget; all the fields go on "General", while "Permisos" stays
        // empty.
        QWidget *general = tabs->AddTab(QStringLiteral("General"));
        tabs->AddTab(QStringLiteral("Permisos"));
        main->addWidget(tabs);

        auto *fields = new QGridLayout(general);
        auto *frame = new Frame(QStringLiteral("Datos del usuario"), general);
        auto *frameLayout = new QGridLayout(frame);
        const QStringList captions {"Usuario:", "Nombre:"};
        for (int i = 0; i < captions.size(); ++i) {
            auto *label = new Label(captions.at(i), frame);
            // Labels and text boxes get names built from a shared base plus the loop index, so the
            // pair built at i = 1 differs from the pair at i = 0.
            label->setObjectName(arrayMemberName(u"lblLabels", i));
            applyCaptionStyle(label, QString(), 9, true, 0x800000);
            auto *text = new TextBox(frame);
            text->setObjectName(arrayMemberName(u"TextFields", i));
            text->setText(i == 0 ? QStringLiteral("JPEREZ") : QStringLiteral("Juan Pérez"));
            frameLayout->addWidget(label, i, 0);
            frameLayout->addWidget(text, i, 1);
        }
        auto *disabled = new TextBox(frame);
        disabled->setText(QStringLiteral("no editable"));
        disabled->setEnabled(false);
        disabled->setBackColor(0xE0E0E0);
        frameLayout->addWidget(new Label(QStringLiteral("Código:"), frame), 2, 0);
        frameLayout->addWidget(disabled, 2, 1);
        fields->addWidget(frame, 0, 0, 1, 2);

        auto *list = new ComboBox(ComboBox::DropDownList, general);
        list->AddItem(QStringLiteral("Administrador"));
        list->AddItem(QStringLiteral("Operador"));
        list->setListIndex(1);
        auto *combo = new ComboBox(ComboBox::DropDownCombo, general);
        combo->AddItem(QStringLiteral("ZUB"));
        // Sets text that matches none of the items, shown in the editable combo's own field.
        combo->setText(QStringLiteral("escrito"));
        fields->addWidget(list, 1, 0);
        fields->addWidget(combo, 1, 1);

        auto *check = new CheckBox(QStringLiteral("Habilitado"), general);
        check->setValue(1);
        auto *option = new OptionButton(QStringLiteral("Operador"), general);
        option->setValue(true);
        auto *updown = new UpDown(general);
        updown->setValue(3);
        auto *progress = new ProgressBar(general);
        progress->setValue(60);
        fields->addWidget(check, 2, 0);
        fields->addWidget(option, 2, 1);
        fields->addWidget(updown, 3, 0);
        fields->addWidget(progress, 3, 1);

        auto *views = new QHBoxLayout;
        auto *tree = new TreeView(this);
        TreeNode *root = tree->Add(QStringLiteral("n1"), QStringLiteral("Seguridad"));
        root->setForeColor(0x8000);
        tree->Add(root, TreeView::Child, QStringLiteral("n2"), QStringLiteral("Usuarios"))->setBold(true);
        tree->Add(root, TreeView::Child, QStringLiteral("n3"), QStringLiteral("Grupos"));
        // Expanding the root makes its two children show in the screenshot.
        root->setExpanded(true);
        views->addWidget(tree);
        auto *listView = new ListView(this);
        listView->AddColumn(QStringLiteral("Versión"), QStringLiteral("Versión"), 1200, 0);
        listView->AddColumn(QStringLiteral("Fecha"), QStringLiteral("Fecha de Instalación"), 2200, 1);
        // The empty first argument adds the item with no key; sub-item 1 fills the second column.
        listView->AddItem(QString(), QStringLiteral("1.0"))->setSubItems(1, QStringLiteral("01/01/2026"));
        views->addWidget(listView);
        main->addLayout(views);

        auto *grids = new QHBoxLayout;
        auto *grid = new DataGrid(this);
        grid->setObjectName(QStringLiteral("Grilla"));
        // Both grids read the same source object.
        grid->setDataSource(rows);
        grid->Columns(2)->setNumberFormat(QStringLiteral("DD/MM/YYYY"));
        grid->SelBookmarks().Add(2);
        grids->addWidget(grid);
        auto *flex = new FlexGrid(this);
        flex->setDataSource(rows);
        flex->setFormatString(QStringLiteral("<Usuario   |<Nombre         |<Alta      "));
        flex->setColor(FlexGrid::BackColor, 0x808000);
        flex->setColor(FlexGrid::ForeColor, 0xFFFFFF);
        flex->setColor(FlexGrid::BackColorSel, 0xC0E0FF);
        flex->setColor(FlexGrid::ForeColorSel, 0);
        // Setting a current row and a column selection makes the selection colours set above
        // appear in the picture.
        flex->setRow(1);
        flex->setColSel(2);
        grids->addWidget(flex);
        main->addLayout(grids);

        auto *buttons = new QHBoxLayout;
        for (const auto &[name, tip, icon] : {std::tuple {"CmdGrabar", "Grabar [F5]", QStyle::SP_DialogSaveButton},
                                             std::tuple {"CmdCerrar", "Cerrar [Esc]", QStyle::SP_DialogCloseButton}}) {
            // The caption is the name without its first three characters, so "CmdGrabar" gives
            // "Grabar".
            auto *button = new CommandButton(QString::fromLatin1(name).mid(3), this);
            button->setObjectName(QString::fromLatin1(name));
            button->setToolTipText(QString::fromUtf8(tip));
            button->setPicture(style()->standardIcon(icon));
            buttons->addWidget(button);
        }
        main->addLayout(buttons);

        // The timer and the image list are in no layout, but they are parented to the form, so
        // findChildren still reports them.
        auto *timer = new Timer(this);
        timer->setObjectName(QStringLiteral("TimerModif"));
        timer->setInterval(1000);

        auto *status = new StatusBar(this);
        status->setObjectName(QStringLiteral("BarradeEstado"));
        // Panel(1) is used on a fresh status bar, so the code relies on a new bar already having
        // that panel.
        status->Panel(1)->setText(QStringLiteral("Seleccione un ítem"));
        StatusPanel *position = status->AddPanel(2, QString(), QStringLiteral("2 de 4"));
        position->setAlignmentCode(2);
        position->setBevel(2);
        position->setWidth(1500);
        main->addWidget(status);
    }
};

} // namespace

class tst_ui_sample final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Any name missing from the list fails the test before the screenshot is written.
    void screenshotOfEveryControl()
    {
        SampleRows rows;
        frmMuestra form(&rows);
        form.resize(760, 620);
        form.show();
        // Waiting until the window is exposed lets grab() capture painted controls rather than an
        // unpainted surface.
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        // Every wrapped kind is on the form, answering its type name.
        QStringList types;
        // findChildren searches recursively, so controls inside tab pages and frames are counted
        // too. The names are the ones typeName reports, not C++ class names: the list expects
        // SSTab and MSHFlexGrid, and the form has no other candidates for them than TabControl and
        // FlexGrid.
        for (QObject *child : form.findChildren<QObject *>())
            types << typeName(child);
        // Eighteen names. QVERIFY2 prints the missing name, so a failure says which kind was not
        // found.
        for (const char *type : {"TextBox", "ComboBox", "CheckBox", "OptionButton", "Frame", "Label",
                                 "CommandButton", "SSTab", "StatusBar", "Toolbar", "ImageList", "Timer",
                                 "ProgressBar", "UpDown", "DataGrid", "MSHFlexGrid", "TreeView", "ListView"})
            QVERIFY2(types.contains(QString::fromLatin1(type)), type);

        const QPixmap shot = form.grab();
        // If the variable is unset, the prefix is empty and the folder becomes "/screenshots".
        const QString folder = QString::fromLocal8Bit(qgetenv("ZUB_BINARY_DIR")) + QStringLiteral("/screenshots");
        // mkpath also succeeds when the folder already exists.
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/platform_ui_sample.png");
        QVERIFY(shot.save(path));
        // A file of at most 1000 bytes is taken as a failed capture.
        QVERIFY(QFileInfo(path).size() > 1000);
    }
};

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because the
// Q_OBJECT classes are declared in this .cpp.
QTEST_MAIN(tst_ui_sample)
#include "tst_ui_sample.moc"
