#pragma once

#include <QWidget>

// The compass dialog's background, also behind its export picture: solid
// blue-grey in the dark scheme, a diagonal blue gradient in the light one.
class CompassBackdrop : public QWidget
{
    Q_OBJECT
public:
    explicit CompassBackdrop(int cornerRadius, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int _cornerRadius;
};
