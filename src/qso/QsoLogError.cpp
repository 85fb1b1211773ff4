/*
 * isUnreadableLog picks the kinds that arise from reading an existing log. message() builds one
 * operator sentence per kind from the path, element, key and detail.
 */
#include "qso/QsoLogError.h"

using namespace Qt::Literals::StringLiterals;

bool QsoLogError::isUnreadableLog() const
{
    // Only the read failures count. None, NoFolder, WriteFailed and RecordNotFound answer false.
    switch (kind) {
    case Kind::Unreadable:
    case Kind::NotJson:
    case Kind::NotArray:
    case Kind::NotObject:
    case Kind::NotText: return true;
    default: return false;
    }
}

QString QsoLogError::message() const
{
    const QString unread = u"The QSO log at %1 could not be read and was left untouched: "_s.arg(path);
    switch (kind) {
    case Kind::None: return {};
    case Kind::NoFolder: return u"No documents folder is available for the QSO log."_s;
    case Kind::Unreadable: return unread + detail + u'.';
    case Kind::NotJson: return unread + u"it is not valid JSON (%1)."_s.arg(detail);
    case Kind::NotArray: return unread + u"it does not hold a list of QSOs."_s;
    // element is stored from 0 and shown from 1, so the list's first entry reads "entry 1".
    case Kind::NotObject: return unread + u"entry %1 is not a QSO record."_s.arg(element + 1);
    case Kind::NotText:
        // element fills %1 first. detail and key then fill %2 and %3 in a single pass, so a "%1"
        // inside them is not substituted again.
        return unread + u"entry %1 holds %2 under \"%3\" where text belongs."_s.arg(element + 1).arg(detail, key);
    case Kind::WriteFailed:
        return u"The QSO log at %1 could not be written (%2); it was left as it was."_s.arg(path, detail);
    case Kind::RecordNotFound:
        return u"That QSO is no longer at its place in the log at %1; nothing was changed. Reload the list and try again."_s
            .arg(path);
    }
    // Reached only when kind holds a value outside the enum.
    return {};
}
