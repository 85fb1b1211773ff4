/*
 * Keeps the message and its UTF-8 bytes, which what() returns.
 */
#include "n2yo/N2YOError.h"

N2YOError::N2YOError(QString message) : _message(std::move(message)), _utf8(_message.toUtf8())
{}
