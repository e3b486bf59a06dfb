#pragma once
// A test's main for tests that show Qt's file dialog: Qt keeps the dialog's folder, history and
// view in the user's settings folder, so the test gets a folder of its own and never reads or
// writes the user's.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#define ZR_TEST_MAIN_WITH_PRIVATE_SETTINGS(TestObject)                                             \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        QTemporaryDir settings;                                                                    \
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));                            \
        QApplication app(argc, argv);                                                              \
        TestObject test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
