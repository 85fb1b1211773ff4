#pragma once

#include "platform/ui/ShareSheet.h"

// The share sheet of a desktop session: a modal dialog listing the files,
// with "Save to…", "Open", "Send by e-mail" and "Copy". Completing one of
// them answers shared; closing the dialog answers dismissed. Without a
// graphical session there is nothing to show, which answers unavailable.
class DesktopShareSheet : public ShareSheet
{
public:
    QCoro::Task<ShareResult> share(const QStringList& files, const QString& text, const QString& subject,
                                   QWidget* anchor = nullptr) override;
};
