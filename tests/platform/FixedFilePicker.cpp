/*
 * Registers itself as the picker on construction and clears the registration on destruction. Each
 * pickFile call logs its title and extension, then completes at once with the current answer.
 */
#include "FixedFilePicker.h"

FixedFilePicker::FixedFilePicker(QString answer) : _answer(std::move(answer))
{
    FilePicker::setInstanceForTesting(this);
}

FixedFilePicker::~FixedFilePicker()
{
    FilePicker::setInstanceForTesting(nullptr);
}

QCoro::Task<QString> FixedFilePicker::pickFile(QWidget*, QString title, QString extension)
{
    _titles.append(title);
    _extensions.append(extension);
    co_return _answer;
}
