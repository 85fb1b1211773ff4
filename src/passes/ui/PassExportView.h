#pragma once

#include "passes/PassExportSource.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QWidget>

class ExportPassCard;

// The picture a pass page exports: a 600-pixel column with a header (title,
// number of passes, the window in UTC, the export time), one export card
// per pass and a footer, on the page's backdrop. It is never shown: it is
// laid out and drawn off screen.
class PassExportView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWidth = 600;
    static constexpr qreal kPixelRatio = 3;

    // `now`: the export time (local).
    PassExportView(const PassExportSource& source, const QDateTime& now);

    // The picture as PNG at kPixelRatio; empty when it could not be drawn.
    static QByteArray renderPng(const PassExportSource& source, const QDateTime& now);

    // The header texts as shown: title, count, then each row's label and value.
    const QStringList& headerTexts() const { return _header; }
    const QList<ExportPassCard*>& cards() const { return _cards; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* _headerPanel(const PassExportSource& source, const QDateTime& now);
    QWidget* _footer();

    QStringList _header;
    QList<ExportPassCard*> _cards;
};
