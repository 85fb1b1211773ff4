#pragma once

#include "platform/ui/ShareSheet.h"

#include <QByteArray>
#include <QHash>
#include <QList>

// A share sheet for tests: answers a chosen result at once and remembers
// every request, with the files' contents as they were when shared (pages
// delete shared files afterwards). While it exists it is the process-wide
// sheet.
class FixedShareSheet : public ShareSheet
{
public:
    struct Request {
        QStringList files;
        QString text;
        QString subject;
        QHash<QString, QByteArray> contents;  // by path; absent when unreadable
    };

    explicit FixedShareSheet(ShareResult answer = ShareResult::Shared);
    ~FixedShareSheet() override;

    void setAnswer(ShareResult answer) { _answer = answer; }
    const QList<Request>& requests() const { return _requests; }

    QCoro::Task<ShareResult> share(const QStringList& files, const QString& text, const QString& subject,
                                   QWidget* anchor = nullptr) override;

private:
    ShareResult _answer;
    QList<Request> _requests;
};
