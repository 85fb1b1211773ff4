#pragma once

#include "kit/PushedPage.h"

class PageFooter;
class QLabel;
class QPushButton;
class QStackedWidget;

// The user manual: the edition of the current theme, opened in the system's
// PDF viewer or saved to Downloads.
class UserManualPage : public PushedPage
{
    Q_OBJECT
public:
    explicit UserManualPage(QWidget* parent = nullptr);
    ~UserManualPage() override;

    void rebuild() override;
    // The temporary copy in use; empty while it is being prepared.
    QString temporaryPath() const { return _tempPath; }

    static constexpr int kMessageSeconds = 4;

private:
    void loadPdfFromAssets();
    void openPdfInSystemViewer();
    void downloadPdfToDownloads();
    void _removeTemporaryCopy();
    void _showMessage(const QString& text);

    QString _tempPath;
    bool _copiedDark = false;

    QStackedWidget* _views;
    QLabel* _pdfIcon;
    QLabel* _heading;
    QPushButton* _open;
    QPushButton* _download;
    PageFooter* _footer;
};
