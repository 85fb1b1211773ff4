#pragma once

#include <QCoroTask>
#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;

// The dialog of the desktop share sheet. It accepts once an action has
// completed and rejects when closed without one; an action that fails shows
// why and leaves the dialog open for another try.
class ShareDialog : public QDialog
{
    Q_OBJECT
public:
    ShareDialog(const QStringList& files, const QString& text, const QString& subject, QWidget* parent = nullptr);

    // Ignored while an action runs: answering dismissed then would have the
    // caller delete files that a mail program is about to attach.
    void reject() override;

private:
    QCoro::Task<> _saveTo();
    void _open();
    QCoro::Task<> _sendByEmail();
    void _copy();

    // Accepts on success; otherwise shows the message.
    void _finishAction(const QString& error);
    void _updateButtons();

    QStringList _files;
    QString _text;
    QString _subject;
    bool _busy = false;
    bool _canMail = false;
    QLabel* _error = nullptr;
    QPushButton* _saveButton = nullptr;
    QPushButton* _openButton = nullptr;
    QPushButton* _mailButton = nullptr;
    QPushButton* _copyButton = nullptr;
    QPushButton* _closeButton = nullptr;
};
