#pragma once

#include "platform/ui/FilePicker.h"

#include <QStringList>

// A file picker for tests: answers a chosen path at once (empty: cancelled)
// and remembers the title and extension of every request. While it exists it
// is the process-wide picker.
class FixedFilePicker : public FilePicker
{
public:
    explicit FixedFilePicker(QString answer = {});
    ~FixedFilePicker() override;

    void setAnswer(const QString& path) { _answer = path; }
    const QStringList& titles() const { return _titles; }
    const QStringList& extensions() const { return _extensions; }

    QCoro::Task<QString> pickFile(QWidget* parent, QString title, QString extension) override;

private:
    QString _answer;
    QStringList _titles;
    QStringList _extensions;
};
