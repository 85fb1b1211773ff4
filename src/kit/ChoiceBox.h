#pragma once

#include <QComboBox>

// A drop-down list inside a scrolling page: as the kit's Slider, the mouse
// wheel changes it only once it has the focus, so scrolling past it never
// picks another choice by the way.
class ChoiceBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ChoiceBox(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
};
