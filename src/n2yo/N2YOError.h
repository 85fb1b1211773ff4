#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A failed N2YO request. The message is English, never holds the API key or a
// URL carrying it, and is what the pages search for their own words
// ("N2YO API key", "rate limit", "timeout", "connection").
class N2YOError : public std::exception
{
public:
    explicit N2YOError(QString message);

    const QString& message() const { return _message; }
    const char* what() const noexcept override { return _utf8.constData(); }

private:
    QString _message;
    QByteArray _utf8;
};
