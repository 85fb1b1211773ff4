#pragma once

#include "n2yo/PassRecord.h"
#include "passes/PassDetailsModel.h"
#include "passes/PassPageContext.h"

#include <QDialog>

class IconButton;
class QLabel;
class QPushButton;

// The details of one pass: "Pass #n - satellite", then date, maximum
// elevation, duration, AOS and LOS with times and directions, and the
// satellite's radio details (or "No data available"), and the way to the
// satellite's live pass view.
class PassDetailsDialog : public QDialog
{
    Q_OBJECT
public:
    PassDetailsDialog(const PassRecord& record, int index, const PassPageContext& page, QWidget* parent = nullptr);

    // Opens the dialog modally over `parent`; it deletes itself when closed.
    static PassDetailsDialog* present(QWidget* parent, const PassRecord& record, int index,
                                      const PassPageContext& page);

    const PassDetailsModel& model() const { return _model; }
    IconButton* closeButton() const { return _close; }
    // Closes the dialog and opens the satellite's live pass view.
    QPushButton* liveButton() const { return _live; }

    // Text colours, which differ between the two pass pages.
    struct Colors {
        QColor title;
        QColor label;
        QColor value;
        QColor divider;
    };
    static Colors colorsFor(PassPageKind kind);

    static constexpr int kLabelWidth = 93;
    static constexpr int kRadius = 12;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PassDetailsModel _model;
    IconButton* _close;
    QPushButton* _live;
};
