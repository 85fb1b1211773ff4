#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// Passes computed here could not be found: no elements, or elements the
// model cannot take to the window. The message is for the operator as it
// stands ("N2YO has no orbital elements for IO-86").
class LocalPassError : public std::exception
{
public:
    explicit LocalPassError(QString message) : _message(std::move(message)), _utf8(_message.toUtf8()) {}

    const QString& message() const { return _message; }
    const char* what() const noexcept override { return _utf8.constData(); }

private:
    QString _message;
    QByteArray _utf8;
};
