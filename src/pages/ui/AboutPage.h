#pragma once

#include "kit/Page.h"

class AppIcon;
class PageFooter;
class QLabel;
class QPushButton;

// The "About" tab: what the application does, its version, and the ways to
// the user manual and the support request.
class AboutPage : public Page
{
    Q_OBJECT
public:
    explicit AboutPage(QWidget* parent = nullptr);

    void rebuild() override;

    static QString versionText();
    static const QStringList& features();

private:
    AppIcon* _icon;
    QLabel* _name;
    QLabel* _version;
    QPushButton* _manualLink;
    QPushButton* _supportLink;
    QLabel* _intro;
    QLabel* _featuresHeading;
    QList<QLabel*> _featureLabels;
    QLabel* _closing;
    QLabel* _author;
    PageFooter* _footer;
};
