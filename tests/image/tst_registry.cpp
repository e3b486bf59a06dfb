/*
 * Holds one placeholder test case that always passes.
 */
#include <QtTest>

class Tstregistry : public QObject {
    Q_OBJECT
private slots:
    void placeholder() { QVERIFY(true); }
};

QTEST_APPLESS_MAIN(Tstregistry)
#include "tst_registry.moc"
