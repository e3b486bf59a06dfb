#include <QtTest>
class Tstchannel_codec : public QObject {
    Q_OBJECT
private slots:
    void placeholder() { QVERIFY(true); }
};
QTEST_APPLESS_MAIN(Tstchannel_codec)
#include "tst_channel_codec.moc"
