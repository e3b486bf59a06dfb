#include <QtTest>
class Tstfrequency_text : public QObject {
    Q_OBJECT
private slots:
    void placeholder() { QVERIFY(true); }
};
QTEST_APPLESS_MAIN(Tstfrequency_text)
#include "tst_frequency_text.moc"
