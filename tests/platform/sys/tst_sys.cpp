/*
 * Checks the system helpers against the running machine: the workstation and user names against
 * the kernel host name and `id`, the single-instance lock within one process and across processes,
 * opening files and programs with their status codes, and finding and raising other programs'
 * windows by exact title on a private X server. The same binary also serves as the child process
 * for the lock tests. `main` looks for `--probe-instance` or `--hold-instance` before it starts
 * the test runner, so a test can launch a copy of itself that only takes or checks the lock.
 */
#include "platform/sys/ForeignWindow.h"
#include "platform/sys/Shell.h"
#include "platform/sys/SingleInstance.h"
#include "platform/sys/SystemNames.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#ifdef ZUB_HAVE_XCB
#include <xcb/xcb.h>
#endif

#include <csignal>
#include <cstdio>
#include <cstring>

using namespace zub::sys;

namespace {

QString uniqueProgramName(const char *tag)
{
    // The process id keeps the lock names of two concurrent test runs apart, so one run's lock
    // never answers another run's check. For example, tag "single" in process 4321 gives
    // "zubtest-single-4321".
    return QStringLiteral("zubtest-%1-%2").arg(QLatin1String(tag)).arg(QCoreApplication::applicationPid());
}

// Runs this test program as a second copy that only checks the lock, or holds it until killed.
int probeInstance(const QString &name)
{
    // `QProcess::execute` blocks until the child exits and returns its exit code. The probe branch
    // of `main` exits with 1 when it sees another holder and 0 when it sees none, and the tests
    // compare against those values.
    return QProcess::execute(QCoreApplication::applicationFilePath(), {QStringLiteral("--probe-instance"), name});
}

} // namespace

class tst_sys final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Compares `workstationName` with the first label of the kernel host name and with the account
    // that `id -un` reports. It also requires the name to be non-empty, free of NUL characters and
    // free of surrounding whitespace.
    void workstationAndUserNames()
    {
        QFile hostFile(QStringLiteral("/proc/sys/kernel/hostname"));
        QVERIFY(hostFile.open(QIODevice::ReadOnly));
        // `section` keeps the text before the first dot, so "pc7.local" becomes "pc7".
        const QString host = QString::fromLocal8Bit(hostFile.readAll()).trimmed().section(QLatin1Char('.'), 0, 0);
        const QString workstation = workstationName();
        QCOMPARE(workstation, host);
        QVERIFY(!workstation.isEmpty());
        QVERIFY(!workstation.contains(QChar(u'\0')));
        QCOMPARE(workstation, workstation.trimmed());

        QProcess id;
        id.start(QStringLiteral("id"), {QStringLiteral("-un")});
        QVERIFY(id.waitForFinished(10000));
        QCOMPARE(logonUserName(), QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed());
    }

    // Two objects in one process must already see each other. The lock must also be visible to a
    // separate process, and a different program name must not be affected by it.
    void secondCopyIsDetected()
    {
        const QString name = uniqueProgramName("single");
        {
            SingleInstance first(name);
            QVERIFY(!first.anotherIsRunning());
            SingleInstance second(name);
            QVERIFY(second.anotherIsRunning());
            // Another process of the same user sees the first copy too.
            QCOMPARE(probeInstance(name), 1);
            // Another program is not concerned.
            QVERIFY(!SingleInstance(uniqueProgramName("other")).anotherIsRunning());
        }
        // By this point both objects in the block have been destroyed, so the lock must be free
        // again for a fresh process and for a new object here.
        QCOMPARE(probeInstance(name), 0);
        SingleInstance later(name);
        QVERIFY(!later.anotherIsRunning());
    }

    void aCrashedCopyDoesNotBlockTheNext()
    {
        const QString name = uniqueProgramName("crash");
        QProcess holder;
        holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold-instance"), name});
        // Waiting for the child's "held" line ensures it has taken the lock before the probe runs;
        // without the wait the probe could race it and report 0.
        QVERIFY(holder.waitForReadyRead(10000));
        QCOMPARE(holder.readAll().trimmed(), QByteArray("held"));
        QCOMPARE(probeInstance(name), 1);
        ::kill(pid_t(holder.processId()), SIGKILL);
        QVERIFY(holder.waitForFinished(10000));
        SingleInstance next(name);
        QVERIFY(!next.anotherIsRunning());
    }

    void openingFilesAndPrograms()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // A missing file in an existing folder reports file-not-found, and a missing folder
        // reports path-not-found. A working folder that does not exist also reports
        // path-not-found, even for a relative name. An empty name counts as file-not-found.
        QCOMPARE(openFileOrProgram(dir.filePath(QStringLiteral("no-existe.txt"))), int(ShellFileNotFound));
        QCOMPARE(openFileOrProgram(QStringLiteral("/no/existe/nada.txt")), int(ShellPathNotFound));
        QCOMPARE(openFileOrProgram(QStringLiteral("informe.txt"), QString(), dir.filePath(QStringLiteral("falta"))),
                 int(ShellPathNotFound));
        QCOMPARE(openFileOrProgram(QString()), int(ShellFileNotFound));

        // A program with its parameters, started in the given folder, not waited for.
        const QString script = dir.filePath(QStringLiteral("tarea.sh"));
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The script writes its two arguments and its working folder into salida.txt, using a
        // relative path. The file appears in the temporary folder only if the given folder was
        // used as the working folder.
        file.write("#!/bin/sh\necho \"$1|$2|$(pwd)\" > salida.txt\n");
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // The parameter string is split like a shell command line, so the quoted "dos tres" must
        // reach the script as one argument.
        QCOMPARE(openFileOrProgram(QStringLiteral("tarea.sh"), QStringLiteral("uno \"dos tres\""), dir.path()),
                 int(ShellStarted));
        QFile out(dir.filePath(QStringLiteral("salida.txt")));
        // The call returns without waiting for the program, so the check polls until the output
        // file has content.
        QTRY_VERIFY(out.exists() && out.size() > 0);
        QVERIFY(out.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromLocal8Bit(out.readAll()).trimmed(),
                 QStringLiteral("uno|dos tres|%1").arg(QDir(dir.path()).canonicalPath()));

        // A bare program name is looked up along the PATH.
        QCOMPARE(openFileOrProgram(QStringLiteral("true")), int(ShellStarted));
    }

    void noWindowWithoutADisplay()
    {
        const QByteArray display = qgetenv("DISPLAY");
        // With no X display to reach, both lookups must fail instead of finding a window.
        qunsetenv("DISPLAY");
        QVERIFY(!foreignWindowExists(QStringLiteral("Municipalidad")));
        QVERIFY(!raiseForeignWindow(QStringLiteral("Municipalidad")));
        if (!display.isNull())
            qputenv("DISPLAY", display);
    }

#ifdef ZUB_HAVE_XCB
    void findsAndRaisesAWindowOnX11()
    {
        // A private X server of this test, with two windows of "another program".
        int number = 0;
        // Searches display numbers 240 to 299 for one that has neither an X lock file nor a
        // socket, so the private server does not clash with a running one.
        for (int n = 240; n < 300 && number == 0; ++n) {
            if (!QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(n))
                && !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                number = n;
        }
        QVERIFY(number != 0);
        const QString display = QStringLiteral(":%1").arg(number);
        QProcess server;
        server.start(QStringLiteral("Xvfb"), {display, QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                              QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("640x480x24")});
        QVERIFY2(server.waitForStarted(10000), "Xvfb did not start");
        // The guard stops Xvfb on every exit from the test, including an early return from a
        // failed check.
        const auto stopServer = qScopeGuard([&server] {
            server.terminate();
            server.waitForFinished(10000);
        });
        // The socket file appears once the server can accept connections; connecting before that
        // would fail.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)), 15000);

        xcb_connection_t *c = nullptr;
        // `xcb_connect` returns a connection object even on failure. The comma expression
        // disconnects each failed attempt and yields false, so the retry loop does not pile up
        // dead connections.
        QTRY_VERIFY_WITH_TIMEOUT((c = xcb_connect(display.toLatin1().constData(), nullptr), !xcb_connection_has_error(c))
                                     || (xcb_disconnect(c), false),
                                 15000);
        const auto closeConnection = qScopeGuard([c] { xcb_disconnect(c); });
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        // Returns `XCB_ATOM_NONE` when the server gives no reply. The reply is released with
        // `free`, as xcb replies require.
        const auto internAtom = [c](const char *name) {
            xcb_intern_atom_reply_t *reply =
                xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
            const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
            std::free(reply);
            return atom;
        };
        // Creates an unmapped 200x100 child of the root window. It sets the UTF-8 `_NET_WM_NAME`
        // title, the Latin-1 `WM_NAME` title, or both, but only those passed non-empty, so each
        // window below carries exactly one kind of title.
        const auto makeWindow = [&](const QByteArray &utf8Title, const QByteArray &legacyTitle) {
            const xcb_window_t w = xcb_generate_id(c);
            xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 10, 10, 200, 100, 0,
                              XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
            if (!utf8Title.isEmpty())
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, internAtom("_NET_WM_NAME"), internAtom("UTF8_STRING"),
                                    8, uint32_t(utf8Title.size()), utf8Title.constData());
            if (!legacyTitle.isEmpty())
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                                    uint32_t(legacyTitle.size()), legacyTitle.constData());
            return w;
        };
        // Neither window is mapped: the main program minimised, as far as this test can tell.
        const xcb_window_t modern = makeWindow(QStringLiteral("Municipalidad de Ñandú").toUtf8(), QByteArray());
        const xcb_window_t legacy = makeWindow(QByteArray(), QStringLiteral("Sistema Contable Año 2026").toLatin1());
        // Without the flush, the windows and titles could still be sitting in this connection's
        // buffer when the code under test queries the server.
        xcb_flush(c);

        qputenv("DISPLAY", display.toLatin1());
        // Points the code under test at the private server. The guard clears `DISPLAY` on every
        // way out.
        const auto restoreDisplay = qScopeGuard([] { qunsetenv("DISPLAY"); });
        QVERIFY(foreignWindowExists(QStringLiteral("Municipalidad de Ñandú")));
        QVERIFY(foreignWindowExists(QStringLiteral("Sistema Contable Año 2026")));
        // The title must match exactly.
        QVERIFY(!foreignWindowExists(QStringLiteral("Municipalidad de Ñand")));
        // A title that differs only in letter case must not match either.
        QVERIFY(!foreignWindowExists(QStringLiteral("municipalidad de ñandú")));
        QVERIFY(!raiseForeignWindow(QStringLiteral("Otra")));

        // Reads a window's map state, or -1 when there is no reply.
        const auto mapState = [c](xcb_window_t w) {
            xcb_get_window_attributes_reply_t *reply =
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
            const int state = reply ? reply->map_state : -1;
            std::free(reply);
            return state;
        };
        QCOMPARE(mapState(modern), int(XCB_MAP_STATE_UNMAPPED));
        // Raising an unmapped window must map it. It becomes viewable because its parent, the root
        // window, is mapped. Only the window with the matching title is raised, so the legacy
        // window stays unmapped.
        QVERIFY(raiseForeignWindow(QStringLiteral("Municipalidad de Ñandú")));
        QCOMPARE(mapState(modern), int(XCB_MAP_STATE_VIEWABLE));
        QCOMPARE(mapState(legacy), int(XCB_MAP_STATE_UNMAPPED));
    }
#endif
};

int main(int argc, char *argv[])
{
    if (argc >= 3 && std::strcmp(argv[1], "--probe-instance") == 0) {
        QCoreApplication app(argc, argv);
        const SingleInstance instance(QString::fromLocal8Bit(argv[2]));
        return instance.anotherIsRunning() ? 1 : 0;
    }
    // The holder prints "held" or "busy" and flushes stdout. Output to a pipe is otherwise
    // buffered and would never reach the parent's `waitForReadyRead`. The endless sleep keeps the
    // lock until the parent kills the process.
    if (argc >= 3 && std::strcmp(argv[1], "--hold-instance") == 0) {
        QCoreApplication app(argc, argv);
        const SingleInstance instance(QString::fromLocal8Bit(argv[2]));
        std::puts(instance.anotherIsRunning() ? "busy" : "held");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    }
    // Only the normal test run reaches this point; the helper branches above use a core
    // application and never create a GUI application.
    QGuiApplication app(argc, argv);
    tst_sys test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sys.moc"
