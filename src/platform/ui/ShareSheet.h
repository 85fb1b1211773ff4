#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>

class QWidget;

// How a share ended: the files or text were handed on (shared), the operator
// closed the sheet without doing so (dismissed), or this session has no way
// to hand anything on (unavailable).
enum class ShareResult { Shared, Dismissed, Unavailable };

// Hands files and a text to other programs or places, as the operator picks.
class ShareSheet
{
public:
    virtual ~ShareSheet() = default;

    // `anchor` is the widget the request came from; the sheet appears over
    // its window. `subject` titles the text where a subject applies (e-mail).
    virtual QCoro::Task<ShareResult> share(const QStringList& files, const QString& text, const QString& subject,
                                           QWidget* anchor = nullptr) = 0;

    // The sheet every page uses: the desktop one unless a test chose another.
    static ShareSheet& instance();

    // Makes `sheet` the process-wide sheet; nullptr restores the desktop one.
    // The caller keeps ownership and must restore before destroying it.
    static void setInstanceForTesting(ShareSheet* sheet);
};
