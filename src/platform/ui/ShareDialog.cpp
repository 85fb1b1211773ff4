/*
 * Builds the share dialog: the subject, the text and the file names at the top, an error line, the
 * four action buttons and Close. Each action reports through _finishAction, which accepts on
 * success or shows the error and keeps the dialog open. Sending by e-mail awaits the helper while
 * _busy disables every button and makes reject() ignore closing, so the caller cannot answer
 * dismissed and remove files that are still being attached.
 */
#include "platform/ui/ShareDialog.h"

#include "platform/KnownFolders.h"
#include "platform/ShareActions.h"
#include "kit/Shades.h"

#include <QCoroSignal>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

ShareDialog::ShareDialog(const QStringList& files, const QString& text, const QString& subject, QWidget* parent)
    : QDialog(parent),
      _files(files),
      _text(text),
      _subject(subject)
{
    setWindowTitle(u"Share"_s);
    setMinimumWidth(420);

    auto* layout = new QVBoxLayout(this);

    if (!subject.isEmpty()) {
        auto* subjectLabel = new QLabel(subject, this);
        QFont bold = subjectLabel->font();
        bold.setBold(true);
        subjectLabel->setFont(bold);
        subjectLabel->setWordWrap(true);
        layout->addWidget(subjectLabel);
    }
    if (!text.isEmpty()) {
        auto* textLabel = new QLabel(text, this);
        textLabel->setWordWrap(true);
        // Plain text, so markup in the shared text is shown as written and not rendered.
        textLabel->setTextFormat(Qt::PlainText);
        textLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(textLabel);
    }
    if (!files.isEmpty()) {
        auto* fileList = new QListWidget(this);
        for (const QString& file : files) {
            auto* item = new QListWidgetItem(QFileInfo(file).fileName(), fileList);
            item->setToolTip(file);
        }
        // High enough for at most four rows plus 8 pixels; six files give four rows and a scroll
        // bar. Row 0 exists because the list is not empty.
        fileList->setMaximumHeight(fileList->sizeHintForRow(0) * int(qMin(files.size(), 4)) + 8);
        layout->addWidget(fileList);
    }

    _error = new QLabel(this);
    _error->setWordWrap(true);
    _error->setStyleSheet(u"color: %1;"_s.arg(QColor::fromRgb(Shade::red800).name()));
    _error->hide();
    layout->addWidget(_error);

    auto* actions = new QHBoxLayout;
    auto addAction = [&](const QString& label, auto slot) {
        auto* button = new QPushButton(label, this);
        // Without auto-default, a focused action button does not become the default one and fire
        // on Enter.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        actions->addWidget(button);
        return button;
    };
    _saveButton = addAction(u"Save to…"_s, &ShareDialog::_saveTo);
    _openButton = addAction(u"Open"_s, &ShareDialog::_open);
    _mailButton = addAction(u"Send by e-mail"_s, &ShareDialog::_sendByEmail);
    // The helper is looked up once here; installing it while the dialog is open does not enable
    // the button.
    _canMail = !ShareActions::mailProgram().isEmpty();
    if (!_canMail)
        _mailButton->setToolTip(u"No e-mail helper (xdg-email) is installed"_s);
    _copyButton = addAction(u"Copy"_s, &ShareDialog::_copy);
    layout->addLayout(actions);

    auto* closeBox = new QDialogButtonBox(QDialogButtonBox::Close, this);
    _closeButton = closeBox->button(QDialogButtonBox::Close);
    // Close goes through the reject() override, so it too is ignored while busy.
    connect(closeBox, &QDialogButtonBox::rejected, this, &ShareDialog::reject);
    layout->addWidget(closeBox);
    // Sets the buttons' first state; with no files, Save and Open start disabled.
    _updateButtons();
}

QCoro::Task<> ShareDialog::_saveTo()
{
    // The folder picker opens in the downloads folder.
    QPointer<QFileDialog> picker = new QFileDialog(this, u"Save to…"_s, KnownFolders::downloads());
    picker->setFileMode(QFileDialog::Directory);
    picker->setOption(QFileDialog::ShowDirsOnly);
    picker->setLabelText(QFileDialog::Accept, u"Save here"_s);
    picker->open();
    // The picker is our child: if it is gone, so is this dialog.
    const auto result = co_await qCoro(picker.data(), &QFileDialog::finished);
    // The picker is a child of this dialog, so a null picker means the dialog was deleted too and
    // nothing of it may be touched.
    if (!picker)
        co_return;
    // value(0) answers an empty string when nothing was selected, which the next check treats like
    // cancelling.
    const QString folder = picker->selectedFiles().value(0);
    picker->deleteLater();
    if (result != QDialog::Accepted || folder.isEmpty())
        co_return;
    _finishAction(ShareActions::saveTo(_files, folder));
}

void ShareDialog::reject()
{
    if (!_busy)
        QDialog::reject();
}

void ShareDialog::_open()
{
    _finishAction(ShareActions::open(_files));
}

QCoro::Task<> ShareDialog::_sendByEmail()
{
    // The dialog may be deleted while the helper runs, so after the await it is reached only
    // through this guard.
    QPointer<ShareDialog> self(this);
    _busy = true;
    _updateButtons();
    const QString error = co_await ShareActions::sendByEmail(_files, _text, _subject);
    if (!self)
        co_return;
    // Busy ends before _finishAction, so a failure leaves the buttons usable for another try.
    _busy = false;
    _updateButtons();
    _finishAction(error);
}

void ShareDialog::_copy()
{
    ShareActions::copy(_files, _text);
    _finishAction(QString());
}

void ShareDialog::_finishAction(const QString& error)
{
    if (error.isEmpty()) {
        accept();
        return;
    }
    _error->setText(error);
    _error->show();
}

// Save and Open need files, mail needs the helper, and everything, Close included, is disabled
// while busy.
void ShareDialog::_updateButtons()
{
    const bool hasFiles = !_files.isEmpty();
    _saveButton->setEnabled(!_busy && hasFiles);
    _openButton->setEnabled(!_busy && hasFiles);
    _mailButton->setEnabled(!_busy && _canMail);
    _copyButton->setEnabled(!_busy);
    _closeButton->setEnabled(!_busy);
}
