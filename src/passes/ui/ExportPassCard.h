#pragma once

#include "n2yo/PassRecord.h"
#include "passes/PassPageContext.h"
#include "kit/RoundedPanel.h"

#include <QDateTime>
#include <QStringList>

class QGridLayout;

// One pass in the exported picture: number, satellite ("Many Sats"), quality,
// time until the pass and a UTC marker on top; the small compass beside the
// local date, duration, maximum elevation, UTC times, azimuths and the
// satellite's radio details.
class ExportPassCard : public RoundedPanel
{
    Q_OBJECT
public:
    ExportPassCard(const PassRecord& record, int index, const PassPageContext& page, const QDateTime& now,
                   QWidget* parent = nullptr);

    // The chip texts from left to right, and the detail rows as
    // "label value" texts, as shown.
    const QStringList& chipTexts() const { return _chips; }
    const QStringList& detailTexts() const { return _details; }

private:
    QWidget* _headerRow(const PassRecord& record, int index, const PassPageContext& page, const QDateTime& now);
    QWidget* _body(const PassRecord& record, const PassPageContext& page);
    void _addDetailRow(QGridLayout* grid, const QList<std::pair<QString, QString>>& items);

    QStringList _chips;
    QStringList _details;
};
