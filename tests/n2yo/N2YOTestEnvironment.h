#pragma once

#include "FakeN2yoServer.h"
#include "TempSettings.h"
#include "core/Clock.h"
#include "settings/Settings.h"

#include <QCoroTask>
#include <QStringList>
#include <QtTest>

// A fresh preference store pointed at a running fake N2YO server, with a key,
// and every line Qt would print collected, so tests can prove that no key and
// no URL ever reaches stderr.
class N2YOTestEnvironment
{
public:
    static constexpr auto apiKey = "TEST-KEY-1234";

    N2YOTestEnvironment()
    {
        QVERIFY(server.start());
        SettingsStore& store = settings.openStore();
        QVERIFY(QCoro::waitFor(store.setString(Settings::n2yoBaseUrl.key(), server.baseUrl())));
        QVERIFY(QCoro::waitFor(store.setString(Settings::n2yoApiKey.key(), QString::fromLatin1(apiKey))));
        _messages().clear();
        _previous() = qInstallMessageHandler(&collect);
    }

    ~N2YOTestEnvironment()
    {
        qInstallMessageHandler(_previous());
        Clock::resetForTesting();
    }

    void setApiKey(const QString& key)
    {
        QVERIFY(QCoro::waitFor(SettingsStore::instance().setString(Settings::n2yoApiKey.key(), key)));
    }

    void removeApiKey() { QVERIFY(QCoro::waitFor(SettingsStore::instance().remove(Settings::n2yoApiKey.key()))); }

    static const QStringList& messages() { return _messages(); }

    TempSettings settings;
    FakeN2yoServer server;

private:
    static QStringList& _messages()
    {
        static QStringList lines;
        return lines;
    }
    static QtMessageHandler& _previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        _messages().append(message);
        if (_previous())
            _previous()(type, context, message);
    }
};
