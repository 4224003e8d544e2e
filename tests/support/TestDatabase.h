#pragma once

#include <QString>
#include <QTemporaryDir>

namespace zub::test {

// A database of the test's own, cloned from the template that holds schema and seed.
// While it lives, PGSERVICEFILE points at a service file whose "Oracle" service reaches it,
// so the program's own connection text finds it the way it finds the real one.
// A failure to reach the cluster is an error of the test, never a reason to skip.
class TestDatabase final
{
public:
    explicit TestDatabase(const QString &tag = QString());
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    bool isValid() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    const QString &name() const { return m_name; }
    QString serviceFile() const;

    // Runs a script as the cluster's superuser inside this database (fixtures, checks).
    // Returns the error text, empty on success.
    QString execAsSuperuser(const QString &sql) const;
    // First column of the first row of a query run as the superuser; a null QString when no row.
    QString valueAsSuperuser(const QString &sql, QString *error = nullptr) const;

    static constexpr const char *templateName = "zub_template";
    static constexpr const char *superService = "zub_super";

private:
    QString m_name;
    QString m_error;
    QByteArray m_previousServiceFile;
    QTemporaryDir m_dir;
};

} // namespace zub::test
