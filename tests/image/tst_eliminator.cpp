#include <QtTest>

class Tsteliminator : public QObject {
    Q_OBJECT
private slots:
    void placeholder() { QVERIFY(true); }
};

QTEST_APPLESS_MAIN(Tsteliminator)
#include "tst_eliminator.moc"
