/*
 * Registers itself on construction, and on destruction clears the registration only while it is
 * still the current sheet, so a sheet installed later stays in place. share reads every file
 * before completing and records the request.
 */
#include "FixedShareSheet.h"

#include <QFile>

FixedShareSheet::FixedShareSheet(ShareResult answer) : _answer(answer)
{
    ShareSheet::setInstanceForTesting(this);
}

FixedShareSheet::~FixedShareSheet()
{
    if (&ShareSheet::instance() == this)
        ShareSheet::setInstanceForTesting(nullptr);
}

QCoro::Task<ShareResult> FixedShareSheet::share(const QStringList& files, const QString& text, const QString& subject,
                                                QWidget*)
{
    Request request{files, text, subject, {}};
    for (const QString& path : files) {
        QFile file(path);
        // Files that cannot be opened are left out of contents but stay listed in files.
        if (file.open(QIODevice::ReadOnly))
            request.contents.insert(path, file.readAll());
    }
    _requests.append(request);
    co_return _answer;
}
